// damage-sweep GAMEFILE DIR [--cuts N]: writes damaged copies of a game file
// (a save or a scenario) into DIR, one file a damage, each named after it,
// for scripts/sweep.sh to load and play. The damages are a careful tester's:
//
//   cut-at-byte-<n>             the file cut after n bytes (N points, default 16)
//   cut-before-<KW>             the file cut where a section's keyword line starts
//   removed-<KW>                the section gone, keyword to closing line
//   emptied-<KW>                keyword and closing line kept, no data between
//   doubled-<KW>                the section written twice in a row
//   unclosed-<KW>-no-<END>      a list's closing line removed
//   unclosed-<KW>-<END>-trailing-blank, unclosed-<KW>-misspelt-<E..>
//   value-<KW>-line<l>-field<f>-<v>  one number of one record changed to v
//   all-<KW>-<v>                every number of the section changed to v
//   whole-<what>                byte order mark, LF or CR line ends, an empty
//                               file, a line of a million digits in BASES, NUL
//                               bytes, two empty lines in UNITS, an empty line
//                               in NATIONS (a record of the default names), a
//                               record named "NO INIT" in UNITS and in NATIONS
//
// v is int-max (2147483647), int-min (-2147483648), 1000000, minus-1 or the
// field's width in 9s. A section is a keyword the load road reads; only its
// first one counts, as the readers search from the top. Its numbers are the
// integer words after the name columns of a named list; a field's width is
// the most common one the writer gave it. A changed number keeps its column
// when it fits there (one blank before it where the writer separates its
// fields), else it pushes the rest of the line on. The variants keep the file's
// own line ends; lines they add end with CR LF. Exit 0 with the count on
// standard output; 1 when the file cannot be read or DIR written; 2 for a
// wrong command line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sequence/game_road.h"

namespace {

struct line {
    std::string text;
    std::string end;  // "\r\n", "\n" or "" for a last line without one
};
using lines = std::vector<line>;

struct token {
    std::size_t start, end;
};

struct section {
    std::string keyword;
    std::size_t start = 0;          // the keyword's line
    std::size_t block_end = 0;      // one past its closing line or its last data line
    long closing = -1;              // the closing line of a list, or -1
    std::vector<std::size_t> data;  // the lines with numbers
    bool packed = false;            // fields written side by side, no blank between them
    std::size_t name_column = 0;    // the numbers start here
    std::vector<int> widths;        // the writer's width of each field
};

// The name columns of the named lists: a record's numbers start there.
// clang-format off
const std::map<std::string, std::size_t> name_columns = {
    {"NATIONS", 29}, {"BASES", 12}, {"UNITS", 15}, {"TECHS", 15}, {"TERRAIN", 12},
};
// The lists the rules compute with at every impulse: every field of their
// records gets its changed values.
const std::set<std::string> every_field_sections = {"UNITS", "NATIONS", "BASES", "TERRAIN"};
// Of those, the records in play: a unit on the map (its 12th field, the
// status, 0), whose every number the rules read.
const std::map<std::string, std::pair<std::size_t, int>> in_play_fields = {{"UNITS", {11, 0}}};
// The sections whose writer puts fields side by side (a width-limited
// reader takes them apart again).
const std::set<std::string> packed_sections = {
    "GDATA",     "ADATA",      "NAVYSEARCH", "OPTIONS",  "BALANCE",      "HANDICAP",    "GAMESETTINGS",
    "RESEARCH",  "RESEARCHMISC", "BOMBER",   "POLITICS", "MOREPOLITICS", "RUSSIA_PREP", "HEXTERRAIN",
    "HEXOWNER",  "HEXOCC",     "HEXWZONE",   "HEXFORTS",
};
// clang-format on

struct value {
    const char* name;
    std::string text;  // empty: the field's width in 9s
};
const std::vector<value> one_values = {
    {"int-max", "2147483647"}, {"int-min", "-2147483648"}, {"1000000", "1000000"}, {"minus-1", "-1"}, {"9s", ""}};
const std::vector<value> all_values = {{"int-max", "2147483647"}, {"int-min", "-2147483648"}, {"1000000", "1000000"}};

lines split(const std::string& bytes) {
    lines out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t nl = bytes.find('\n', pos);
        line l;
        if (nl == std::string::npos) {
            l.text = bytes.substr(pos);
            pos = bytes.size();
        } else {
            l.text = bytes.substr(pos, nl - pos);
            l.end = "\n";
            pos = nl + 1;
        }
        if (!l.end.empty() && !l.text.empty() && l.text.back() == '\r') {
            l.text.pop_back();
            l.end = "\r\n";
        }
        out.push_back(std::move(l));
    }
    return out;
}

std::string join(const lines& ls) {
    std::string out;
    for (const line& l : ls) out += l.text + l.end;
    return out;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::vector<token> words(const std::string& text) {
    std::vector<token> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) ++i;
        if (i >= text.size()) break;
        std::size_t j = i;
        while (j < text.size() && !is_blank(text[j])) ++j;
        out.push_back({i, j});
        i = j;
    }
    return out;
}

bool is_integer(const std::string& text, const token& t) {
    std::size_t i = t.start;
    if (i < t.end && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == t.end) return false;
    for (; i < t.end; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The numbers of a record line, with the end of the word before each (or
// the name column for the first).
struct field {
    token at;
    std::size_t before_end;
};
std::vector<field> fields_of(const section& s, const std::string& text) {
    std::vector<field> out;
    std::size_t last_end = 0;
    for (const token& t : words(text)) {
        if (t.start >= s.name_column && is_integer(text, t))
            out.push_back({t, std::max(last_end, out.empty() ? s.name_column : last_end)});
        last_end = t.end;
    }
    return out;
}

bool is_closing(const std::string& text) {
    if (text.size() < 4 || text.compare(0, 3, "END") != 0) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

std::vector<section> find_sections(const lines& ls) {
    const std::vector<std::string>& keywords = all_section_keywords();
    std::vector<section> out;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < ls.size(); ++i) {
        const std::string& t = ls[i].text;
        if (std::find(keywords.begin(), keywords.end(), t) == keywords.end() || seen.count(t)) continue;
        seen.insert(t);
        section s;
        s.keyword = t;
        s.start = i;
        out.push_back(s);
    }
    std::sort(out.begin(), out.end(), [](const section& a, const section& b) { return a.start < b.start; });
    for (std::size_t k = 0; k < out.size(); ++k) {
        section& s = out[k];
        // Up to the next keyword line of any kind (a later copy of a keyword
        // read once is still a keyword line).
        std::size_t next = ls.size();
        for (std::size_t i = s.start + 1; i < ls.size(); ++i)
            if (std::find(keywords.begin(), keywords.end(), ls[i].text) != keywords.end()) {
                next = i;
                break;
            }
        std::size_t last = s.start;
        for (std::size_t i = s.start + 1; i < next; ++i)
            if (!ls[i].text.empty()) last = i;
        if (last > s.start && is_closing(ls[last].text)) s.closing = long(last);
        s.block_end = last + 1;
        s.packed = packed_sections.count(s.keyword) > 0;
        if (auto it = name_columns.find(s.keyword); it != name_columns.end()) s.name_column = it->second;
        const std::size_t data_end = s.closing >= 0 ? std::size_t(s.closing) : s.block_end;
        for (std::size_t i = s.start + 1; i < data_end; ++i)
            if (!fields_of(s, ls[i].text).empty()) s.data.push_back(i);
        // The width of each field: the most common room it takes, less the
        // blank that separates it from the field before.
        std::vector<std::map<int, int>> seen_widths;
        for (std::size_t i : s.data) {
            const std::vector<field> fs = fields_of(s, ls[i].text);
            if (seen_widths.size() < fs.size()) seen_widths.resize(fs.size());
            for (std::size_t f = 0; f < fs.size(); ++f) {
                int room = int(fs[f].at.end - fs[f].before_end);
                const bool first_at_start = f == 0 && s.name_column == 0;
                if (!s.packed && !first_at_start) --room;
                ++seen_widths[f][std::max(room, 1)];
            }
        }
        for (const auto& counts : seen_widths) {
            auto most = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
            s.widths.push_back(most->first);
        }
    }
    return out;
}

std::string nines(int width) { return std::string(std::size_t(std::clamp(width, 1, 10)), '9'); }

// Puts `text` in place of a field: right-aligned in its room when it fits
// there (with one blank kept before it where the fields are separated), else
// after one blank, pushing the rest of the line on.
void replace_field(const section& s, std::string& text, const field& f, const std::string& with) {
    const std::size_t blanks = f.at.start - std::min(f.at.start, f.before_end);
    const std::size_t room = f.at.end - f.at.start + blanks;
    const bool separated = !s.packed && f.at.start > 0 && blanks > 0;
    const std::size_t fits = separated ? room - 1 : room;
    if (with.size() <= fits) {
        text.replace(f.at.start - blanks, room, std::string(room - with.size(), ' ') + with);
    } else {
        const std::size_t keep = blanks > 0 ? 1 : 0;
        text.replace(f.at.start - blanks + keep, room - keep, with);
    }
}

class sweep {
public:
    sweep(std::string dir, std::string extension, const std::string& bytes)
        : dir_(std::move(dir)), ext_(std::move(extension)), bytes_(bytes), lines_(split(bytes)),
          sections_(find_sections(lines_)) {}

    bool run(int cuts) {
        cut_points(cuts);
        for (const section& s : sections_) structure(s);
        for (std::size_t k = 0; k < sections_.size(); ++k) single_values(sections_[k], k);
        for (const section& s : sections_) section_values(s);
        whole_file();
        return ok_;
    }
    int written() const { return written_; }

private:
    std::string dir_, ext_;
    const std::string& bytes_;
    lines lines_;
    std::vector<section> sections_;
    int written_ = 0;
    bool ok_ = true;

    void write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + "/" + name + ext_;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "damage-sweep: could not write %s\n", path.c_str());
            ok_ = false;
        }
        ++written_;
    }
    void write(const std::string& name, const lines& ls) { write(name, join(ls)); }

    std::size_t offset_of(std::size_t line_index) const {
        std::size_t offset = 0;
        for (std::size_t i = 0; i < line_index && i < lines_.size(); ++i)
            offset += lines_[i].text.size() + lines_[i].end.size();
        return offset;
    }

    void cut_points(int cuts) {
        for (int i = 1; i <= cuts; ++i) {
            const std::size_t at = bytes_.size() * std::size_t(i) / std::size_t(cuts + 1);
            write("cut-at-byte-" + std::to_string(at), bytes_.substr(0, at));
        }
    }

    void structure(const section& s) {
        const std::string& kw = s.keyword;
        if (const std::size_t at = offset_of(s.start); at > 0) write("cut-before-" + kw, bytes_.substr(0, at));

        lines removed = lines_;
        removed.erase(removed.begin() + long(s.start), removed.begin() + long(s.block_end));
        write("removed-" + kw, removed);

        lines emptied = lines_;
        const std::size_t data_end = s.closing >= 0 ? std::size_t(s.closing) : s.block_end;
        emptied.erase(emptied.begin() + long(s.start + 1), emptied.begin() + long(data_end));
        write("emptied-" + kw, emptied);

        lines doubled = lines_;
        doubled.insert(doubled.begin() + long(s.block_end), lines_.begin() + long(s.start),
                       lines_.begin() + long(s.block_end));
        write("doubled-" + kw, doubled);

        if (s.closing < 0) return;
        const std::size_t c = std::size_t(s.closing);
        const std::string closing = lines_[c].text;
        lines unclosed = lines_;
        unclosed.erase(unclosed.begin() + long(c));
        write("unclosed-" + kw + "-no-" + closing, unclosed);
        unclosed = lines_;
        unclosed[c].text += " ";
        write("unclosed-" + kw + "-" + closing + "-trailing-blank", unclosed);
        unclosed = lines_;
        std::string misspelt = closing;
        std::swap(misspelt[misspelt.size() - 1], misspelt[misspelt.size() - 2]);
        unclosed[c].text = misspelt;
        write("unclosed-" + kw + "-misspelt-" + misspelt, unclosed);
    }

    // The records of a section that are in play (all but where a field tells).
    std::vector<std::size_t> in_play(const section& s) const {
        std::vector<std::size_t> out;
        const auto rule = in_play_fields.find(s.keyword);
        for (std::size_t r = 0; r < s.data.size(); ++r) {
            const std::string& text = lines_[s.data[r]].text;
            const std::vector<field> fs = fields_of(s, text);
            if (rule == in_play_fields.end() ||
                (fs.size() > rule->second.first &&
                 std::atoi(text.c_str() + fs[rule->second.first].at.start) == rule->second.second))
                out.push_back(r);
        }
        if (out.empty())
            for (std::size_t r = 0; r < s.data.size(); ++r) out.push_back(r);
        return out;
    }

    // A sample of records, each with one of its numbers changed. In the lists
    // the rules compute with at every impulse every field is changed once,
    // each in another record in play, spread over the list; elsewhere one
    // field of the first record, another one from section to section.
    void single_values(const section& s, std::size_t index) {
        if (s.data.empty()) return;
        std::vector<std::pair<std::size_t, std::size_t>> picks;  // record, field
        if (every_field_sections.count(s.keyword)) {
            const std::vector<std::size_t> records = in_play(s);
            const std::size_t count = s.widths.size(), m = records.size();
            for (std::size_t f = 0; f < count; ++f)
                picks.emplace_back(records[count == 1 ? 0 : f * (m - 1) / (count - 1)], f);
        } else {
            picks.emplace_back(0, index);
        }
        for (const auto& [record, wanted] : picks) {
            const std::size_t at = s.data[record];
            const std::vector<field> fs = fields_of(s, lines_[at].text);
            const std::size_t f = wanted % fs.size();
            const int width = f < s.widths.size() ? s.widths[f] : 1;
            for (const value& v : one_values) {
                lines changed = lines_;
                replace_field(s, changed[at].text, fs[f], v.text.empty() ? nines(width) : v.text);
                const std::string name = v.text.empty() ? nines(width) : v.name;
                write("value-" + s.keyword + "-line" + std::to_string(at + 1) + "-field" + std::to_string(f + 1) + "-" +
                          name,
                      changed);
            }
        }
    }

    void section_values(const section& s) {
        if (s.data.empty()) return;
        for (const value& v : all_values) {
            lines changed = lines_;
            for (std::size_t at : s.data) {
                const std::vector<field> fs = fields_of(s, changed[at].text);
                // From the right, so that the fields before keep their places.
                for (auto f = fs.rbegin(); f != fs.rend(); ++f) replace_field(s, changed[at].text, *f, v.text);
            }
            write("all-" + s.keyword + "-" + v.name, changed);
        }
    }

    const section* find(const std::string& keyword) const {
        for (const section& s : sections_)
            if (s.keyword == keyword) return &s;
        return nullptr;
    }

    static std::string replaced_all(std::string text, const std::string& from, const std::string& to) {
        std::string out;
        std::size_t pos = 0;
        for (std::size_t at; (at = text.find(from, pos)) != std::string::npos; pos = at + from.size())
            out += text.substr(pos, at - pos) + to;
        return out + text.substr(pos);
    }

    void whole_file() {
        write("whole-byte-order-mark", "\xEF\xBB\xBF" + bytes_);
        write("whole-lf-line-ends", replaced_all(bytes_, "\r\n", "\n"));
        write("whole-cr-line-ends", replaced_all(bytes_, "\r\n", "\r"));
        write("whole-empty-file", std::string());
        write("whole-nul-at-end", bytes_ + std::string(4, '\0'));
        if (const section* bases = find("BASES")) {
            lines ls = lines_;
            std::string digits;
            while (digits.size() < 1000000) digits += "1234567890";
            ls.insert(ls.begin() + long(bases->start + 1), line{digits, "\r\n"});
            write("whole-digit-line-in-BASES", ls);
        }
        if (const section* units = find("UNITS")) {
            lines ls = lines_;
            ls.insert(ls.begin() + long(units->start + 1), 2, line{"", "\r\n"});
            write("whole-two-empty-lines-in-UNITS", ls);
            if (!units->data.empty()) {
                ls = lines_;
                std::string& t = ls[units->data[units->data.size() / 2]].text;
                for (std::size_t i = 12; i < 15 && i < t.size(); ++i) t[i] = '\0';
                write("whole-nul-in-UNITS", ls);
                ls = lines_;
                std::string& named = ls[units->data.front()].text;
                named.replace(0, std::min<std::size_t>(15, named.size()), "NO INIT        ");
                write("whole-name-NO-INIT-in-UNITS", ls);
            }
        }
        if (const section* nations = find("NATIONS"); nations && !nations->data.empty()) {
            lines ls = lines_;
            std::string& named = ls[nations->data.front()].text;
            named.replace(0, std::min<std::size_t>(29, named.size()), "NO INIT        NO INIT       ");
            write("whole-name-NO-INIT-in-NATIONS", ls);
            // A record of an empty line keeps the default names.
            ls = lines_;
            ls.insert(ls.begin() + long(nations->start + 1), line{"", "\r\n"});
            write("whole-empty-line-in-NATIONS", ls);
        }
    }
};

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: damage-sweep GAMEFILE DIR [--cuts N]\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> plain;
    int cuts = 16;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cuts" && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 0 || n > 10000) usage();
            cuts = int(n);
        } else if (!a.empty() && a[0] != '-') {
            plain.push_back(a);
        } else {
            usage();
        }
    }
    if (plain.size() != 2) usage();
    const std::string& in = plain[0];
    const std::string& dir = plain[1];

    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "damage-sweep: could not open %s\n", in.c_str());
        return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::string bytes = text.str();
    std::error_code failed;
    std::filesystem::create_directories(dir, failed);
    if (failed) {
        std::fprintf(stderr, "damage-sweep: could not create %s\n", dir.c_str());
        return 1;
    }
    std::string extension = std::filesystem::path(in).extension().string();
    if (extension.empty()) extension = ".vhx";

    sweep s(dir, extension, bytes);
    const bool ok = s.run(cuts);
    std::printf("%i variants of %s in %s\n", s.written(), in.c_str(), dir.c_str());
    return ok ? 0 : 1;
}
