// The fault tables of scripts/ stay true: every row of every
// scripts/mutations*.txt is a row as scripts/mutate.sh reads it, its file
// exists, its text stands exactly once in that file (so that the fault goes
// where its row says) and the programs it names are test programs. A row
// whose code has moved fails here, in the suite, and not only when someone
// runs the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/model/game_files.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// As mutate.sh trims a field: blanks, tabs and line ends off both ends.
std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The fields of a row: the line cut at every " => ", each field trimmed.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> out;
    const std::string arrow = " => ";
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(arrow, from)) != std::string::npos; from = at + arrow.size())
        out.push_back(trimmed(line.substr(from, at - from)));
    out.push_back(trimmed(line.substr(from)));
    return out;
}

// "{nl}" stands for a line end in a row's text.
std::string with_line_ends(std::string s) {
    for (std::size_t at; (at = s.find("{nl}")) != std::string::npos;) s.replace(at, 4, "\n");
    return s;
}

// How often the text stands in the file, counted as the fault's substitution
// finds it (matches that do not overlap).
int occurrences(const std::string& file, const std::string& text) {
    if (text.empty()) return 0;
    int n = 0;
    for (std::size_t at = file.find(text); at != std::string::npos; at = file.find(text, at + text.size())) ++n;
    return n;
}

// The test programs of the suite: the folders tests/CMakeLists.txt makes a
// program of ("foreach(folder ...)"), each as tests_<folder>.
std::set<std::string> test_programs(const fs::path& source_root) {
    std::set<std::string> out;
    const std::string cmake = read_file(source_root / "tests" / "CMakeLists.txt");
    std::smatch m;
    if (!std::regex_search(cmake, m, std::regex(R"(foreach\(folder ([a-z ]+)\))"))) return out;
    std::istringstream folders(m[1].str());
    for (std::string f; folders >> f;) out.insert("tests_" + f);
    return out;
}

// The faults of one table against the source tree: one line per row that is
// not a row, names no file, quotes a text that stands in its file never or
// more than once, or names a program the suite does not have.
std::vector<std::string> table_faults(const fs::path& source_root, const fs::path& table,
                                      const std::set<std::string>& programs, int& rows) {
    std::vector<std::string> faults;
    std::map<std::string, std::string> files;
    std::istringstream in(read_file(table));
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string bare = trimmed(line);
        if (bare.empty() || bare[0] == '#') continue;
        ++rows;
        const std::string where = table.filename().string() + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> f = fields_of(line);
        if (f.size() < 3 || f.size() > 4) {
            faults.push_back(where + "not a row (file => text => replacement [=> programs]): " + line);
            continue;
        }
        const fs::path file = source_root / f[0];
        if (!fs::is_regular_file(file)) {
            faults.push_back(where + "no file " + f[0]);
            continue;
        }
        auto it = files.find(f[0]);
        if (it == files.end()) it = files.emplace(f[0], read_file(file)).first;
        const int n = occurrences(it->second, with_line_ends(f[1]));
        if (n != 1)
            faults.push_back(where + "the text stands " + std::to_string(n) + " times in " + f[0] + ": " + f[1]);
        if (f.size() == 4) {
            std::istringstream named(f[3]);
            for (std::string p; named >> p;)
                if (p.rfind("re:", 0) != 0 && !programs.count(p)) faults.push_back(where + "no test program " + p);
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
}

std::vector<fs::path> fault_tables(const fs::path& source_root) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(source_root / "scripts")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("mutations", 0) == 0 && entry.path().extension() == ".txt") out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FaultTables, EveryRowOfEveryTableStandsOnceInItsFile) {
    const fs::path root = VARNHOLT_SOURCE_DIR;
    const std::set<std::string> programs = test_programs(root);
    ASSERT_TRUE(programs.count("tests_play")) << "no test programs read from tests/CMakeLists.txt";
    const std::vector<fs::path> tables = fault_tables(root);
    ASSERT_GE(tables.size(), 10u);
    std::vector<std::string> faults;
    int rows = 0;
    for (const fs::path& t : tables)
        for (const std::string& f : table_faults(root, t, programs, rows)) faults.push_back(f);
    EXPECT_GE(rows, 1000);
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << rows << " rows do not stand:" << joined(faults);
}

// A table against a small tree of its own: each kind of stale row gives its
// line, a row that stands gives none.
TEST(FaultTables, AStaleRowIsNamedWithItsTableAndLine) {
    test_files::ScratchDir dir;
    const fs::path root = dir.file("tree");
    fs::create_directories(root / "scripts");
    fs::create_directories(root / "model");
    std::ofstream(root / "model" / "a.cpp", std::ios::binary) << "x = 1;\nx = 1;\ny = 2;\r\nz = 3;\n";
    const char* table =
        "# a comment, then a blank line\n"
        "\n"
        "model/a.cpp => y = 2; => y = 4;\n"
        "model/a.cpp => x = 1; => x = 5;\n"
        "model/a.cpp => w = 0; => w = 6;\n"
        "model/b.cpp => y = 2; => y = 7;\n"
        "model/a.cpp => y = 2;\n"
        "model/a.cpp => x = 1;{nl}y => x = 1;{nl}w => tests_model re:Supply\n"
        "model/a.cpp => z = 3; => \"\" => tests_nowhere\r\n"
        // A text that ends in a carriage return: the trim takes it off.
        "  model/a.cpp   =>  y = 2;\r  =>  y = 8;  \n";
    std::ofstream(root / "scripts" / "mutations-x.txt", std::ios::binary) << table;
    int rows = 0;
    const std::vector<std::string> faults =
        table_faults(root, root / "scripts" / "mutations-x.txt", {"tests_model", "tests_play"}, rows);
    EXPECT_EQ(rows, 8);
    const std::vector<std::string> expected = {
        "mutations-x.txt:4: the text stands 2 times in model/a.cpp: x = 1;",
        "mutations-x.txt:5: the text stands 0 times in model/a.cpp: w = 0;",
        "mutations-x.txt:6: no file model/b.cpp",
        "mutations-x.txt:7: not a row (file => text => replacement [=> programs]): model/a.cpp => y = 2;",
        "mutations-x.txt:9: no test program tests_nowhere",
    };
    EXPECT_EQ(faults, expected) << joined(faults);
}

TEST(FaultTables, TheProgramsAreTheFoldersOfTheSuite) {
    const std::set<std::string> programs = test_programs(VARNHOLT_SOURCE_DIR);
    for (const char* p : {"tests_model", "tests_warfare", "tests_economy", "tests_ai", "tests_sequence", "tests_play",
                          "tests_ui", "tests_scripts"})
        EXPECT_TRUE(programs.count(p)) << p;
    EXPECT_FALSE(programs.count("tests_tools"));
}

}  // namespace
