/*
 * Checks the text layer under the game files in both directions: text is split into lines,
 * keywords are searched, values are taken out of a line in order, and fields and sections are
 * written back. A reader carries its position from call to call, so a section is read by finding
 * its keyword first and then reading lines or a list from there. The tests of a held file run two
 * readers in step, one over the text in memory and one over the same bytes on disk under a hold,
 * and ask for the same result and position after each step.
 */
#include "model/gamefile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using gamefile::Fields;
using gamefile::LineReader;

namespace {

// The texts read here are a few lines long; a reader that stops advancing
// fails the test at the cap instead of reading for ever.
std::vector<std::string> all_lines(LineReader r, int limit = gamefile::line_limit) {
    constexpr std::size_t cap = 1000;
    std::vector<std::string> out;
    // The end state is set by the read that meets the end, not by the one that takes the last
    // ended line. After "x\n" one more read gives an empty line and the end, which is dropped
    // here, while a last line without its line end comes with the end state but not empty and is
    // kept.
    while (!r.at_end()) {
        std::string l = r.read_line(limit);
        if (r.at_end() && l.empty()) break;
        out.push_back(l);
        if (out.size() == cap) {
            // A fatal assertion returns without a value and can't stand in a function that returns
            // the lines, so the failure is recorded and the loop left by hand.
            ADD_FAILURE() << "the reader gave " << cap << " lines without reaching the end";
            break;
        }
    }
    return out;
}

}  // namespace

// The b at index 119 marks the cut: the first read takes the indices 0 to 118, the second starts
// with the b and brings the ten characters left of the 130. The line end belongs to the last
// piece, so "next" is the third line.
TEST(LineReader, LongLineIsSplitNeverCut) {
    std::string long_line(130, 'a');
    long_line[119] = 'b';
    auto lines = all_lines(LineReader::from_text(long_line + "\r\nnext\r\n"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(119, 'a'));
    EXPECT_EQ(lines[1], "b" + std::string(10, 'a'));
    EXPECT_EQ(lines[2], "next");
}

// The line end right after the 119th character is taken with the line. If it were left for the
// next read, an empty line would stand between the x's and the y.
TEST(LineReader, LineOfExactlyTheLimitIsOneLine) {
    auto lines = all_lines(LineReader::from_text(std::string(119, 'x') + "\r\ny\n"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "y");
}

// At the default limit this row would come as two pieces of 119 and 40 characters.
TEST(LineReader, GridRowsHaveMoreRoom) {
    std::string row(159, '1');
    auto lines = all_lines(LineReader::from_text(row + "\n"), gamefile::grid_line_limit);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], row);
}

TEST(LineReader, CrLfAndLfReadTheSame) {
    EXPECT_EQ(all_lines(LineReader::from_text("A\r\nB\r\n\r\nC\r\n")), all_lines(LineReader::from_text("A\nB\n\nC\n")));
}

// A carriage return is dropped only as part of a line end, right before the line feed.
TEST(LineReader, BareCarriageReturnInsideALineStays) {
    auto lines = all_lines(LineReader::from_text("A\rB\n"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "A\rB");
}

TEST(LineReader, LastLineWithoutLineEndIsRead) {
    auto r = LineReader::from_text("x\nGDATA");
    EXPECT_TRUE(r.find_keyword("GDATA"));
    EXPECT_TRUE(r.at_end());
}

TEST(LineReader, ReadingPastTheEndGivesEmptyLineAndEndState) {
    auto r = LineReader::from_text("only\n");
    EXPECT_EQ(r.read_line(), "only");
    EXPECT_FALSE(r.at_end());
    EXPECT_EQ(r.read_line(), "");
    EXPECT_TRUE(r.at_end());
}

// Opening a file that isn't there doesn't throw: the reader is made, says it is not open, and a
// search on it simply finds nothing.
TEST(LineReader, MissingFileIsNotOpenAndAtEndOnFirstRead) {
    LineReader r("/nonexistent/dir/file.sce");
    EXPECT_FALSE(r.is_open());
    EXPECT_FALSE(r.find_keyword("GDATA"));
}

struct KeywordCase {
    const char* text;
    bool found;
};

class KeywordMatch : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordMatch, OnlyTheWholeLineMatches) {
    auto r = LineReader::from_text(GetParam().text);
    EXPECT_EQ(r.find_keyword("MED"), GetParam().found) << GetParam().text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Frame, KeywordMatch,
                         ::testing::Values(KeywordCase{"MED\n", true}, KeywordCase{"MEDITERRANEAN\n", false},
                                           KeywordCase{"MED \n", false}, KeywordCase{" MED\n", false},
                                           KeywordCase{"MED\t\n", false}, KeywordCase{"med\n", false},
                                           KeywordCase{"MEDITERRANEAN\nMED\r\n", true},
                                           KeywordCase{"MED", true}));
// clang-format on

TEST(LineReader, FirstOfTwoCopiesWins) {
    // The search leaves the reader on the line after the keyword, so the 1 read here tells the
    // first copy from the second.
    auto r = LineReader::from_text("GDATA\n1\nGDATA\n2\n");
    ASSERT_TRUE(r.find_keyword("GDATA"));
    EXPECT_EQ(r.read_line(), "1");
}

TEST(LineReader, ListStopsAtClosingLine) {
    auto r = LineReader::from_text("NATIONS\na\nb\nENDNATIONS\nc\n");
    ASSERT_TRUE(r.find_keyword("NATIONS"));
    std::vector<std::string> records;
    // The closing line is consumed but not handed to the callback, so the next read gives the line
    // after the list.
    r.read_list("ENDNATIONS", [&](const std::string& l) { records.push_back(l); });
    EXPECT_EQ(records, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.read_line(), "c");
}

TEST(LineReader, ListWithoutClosingLineRunsToTheEnd) {
    // The two texts end differently: after "b\n" a last empty read must not become a record, and
    // after "b" the record arrives together with the end state and must not be lost.
    for (const char* text : {"UNITS\na\nb\n", "UNITS\na\nb"}) {
        auto r = LineReader::from_text(text);
        ASSERT_TRUE(r.find_keyword("UNITS"));
        std::vector<std::string> records;
        r.read_list("ENDUNITS", [&](const std::string& l) { records.push_back(l); });
        EXPECT_EQ(records, (std::vector<std::string>{"a", "b"})) << text;
    }
}

TEST(Fields, WidthLimitedIntegers) {
    int a = -1, b = -1;
    Fields f(" 5 7");
    EXPECT_TRUE(f.integer(a, 2));
    EXPECT_TRUE(f.integer(b, 2));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 7);

    // With no blank between them only the width parts the numbers: two digits are taken, and the
    // next field starts at the third.
    Fields g("1213");
    EXPECT_TRUE(g.integer(a, 2));
    EXPECT_TRUE(g.integer(b, 2));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 13);
}

TEST(Fields, BaseDetection) {
    struct Case {
        const char* text;
        int value;
    };
    // clang-format off
    for (auto c : {Case{"42", 42}, Case{"-42", -42}, Case{"+7", 7}, Case{"010", 8}, Case{"0x1F", 31},
                   Case{"0X10", 16}, Case{"0", 0}, Case{"09", 0}, Case{"0x", 0}}) {
        // No case expects -99, so a read that reports success without storing a value is noticed,
        // also where 0 is expected.
        int v = -99;
        // The prefix chooses the base: 0x is hexadecimal, a leading 0 octal, so 010 is 8. In 09
        // the 9 is no octal digit and the number ends at the 0; 0x without a digit after it still
        // counts as a read 0.
        Fields f(c.text);
        EXPECT_TRUE(f.integer(v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // clang-format on
}

TEST(Fields, HugeNumbersAreClamped) {
    int v = 0;
    Fields f("99999999999999999999999 -99999999999999999999");
    EXPECT_TRUE(f.integer(v));
    EXPECT_EQ(v, INT_MAX);
    // The second number is reached only because the first read takes all its digits, also those
    // past the range of an int.
    EXPECT_TRUE(f.integer(v));
    EXPECT_EQ(v, INT_MIN);
}

TEST(Fields, AMissingFieldLeavesItAndTheRestUnchanged) {
    int a = 1, b = 2, c = 3;
    Fields f("10 x 30");
    EXPECT_TRUE(f.integer(a));
    EXPECT_FALSE(f.integer(b));
    // The 30 is a good number, but the field before it failed, so it is not reached and c keeps
    // its 3. The count holds the fields that were read, here one.
    EXPECT_FALSE(f.integer(c));
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(f.count(), 1);
}

TEST(Fields, WordsAreLimitedAndTheRestIsTheNextField) {
    std::string w;
    Fields f("  Leningrad  7");
    EXPECT_TRUE(f.word(w, 5));
    EXPECT_EQ(w, "Lenin");
    EXPECT_TRUE(f.word(w));
    EXPECT_EQ(w, "grad");
    int v = 0;
    EXPECT_TRUE(f.integer(v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(f.word(w));
}

TEST(Fields, ColumnFields) {
    int v = 0;
    Fields f(" 1 2 3");
    // Columns count from 0: column 4 is the blank before the 3. Counted from 1 it would be the 2.
    f.seek(4);
    EXPECT_TRUE(f.integer(v));
    EXPECT_EQ(v, 3);
    f.seek(100);
    EXPECT_FALSE(f.integer(v));
}

TEST(Writer, FormsAAndBEndLinesWithCrLf) {
    std::ostringstream out;
    gamefile::Writer w(out);
    w.keyword_a("NATIONS");
    w.line(gamefile::field(7, 3));
    w.closing_a("ENDNATIONS");
    w.keyword_b("UNITS");
    w.closing_b("ENDUNITS");
    // The two blank lines between the sections come from the closing of form A and the opening of
    // form B together; the closing of form B adds none after itself.
    EXPECT_EQ(out.str(), "NATIONS\r\n  7\r\nENDNATIONS\r\n\r\n\r\nUNITS\r\nENDUNITS\r\n");
}

TEST(Writer, WideValuesWidenTheLineAndReadBack) {
    // The width is a minimum: a value too wide is written whole, and its neighbours on the line
    // move. It reads back whole only without a width limit, as a field of three would stop at 123.
    EXPECT_EQ(gamefile::field(12345, 3), "12345");
    int v = 0;
    Fields f(gamefile::field(12345, 3));
    EXPECT_TRUE(f.integer(v));
    EXPECT_EQ(v, 12345);
}

// A field is what "%*lld" writes, for every sign, width and size of value.
TEST(Writer, AFieldIsWhatFormattedOutputWrites) {
    // The values stand on both sides of a change in the number of digits and at the ends of the
    // 64-bit range. The lowest is written as a subtraction because its digits without the sign
    // don't fit a long long.
    const long long values[] = {0,
                                7,
                                -7,
                                9,
                                10,
                                99,
                                -99,
                                100,
                                999,
                                -1000,
                                12345,
                                2147483647LL,
                                -2147483648LL,
                                9223372036854775807LL,
                                -9223372036854775807LL - 1};
    for (long long v : values)
        for (int width = 0; width <= 22; ++width) {
            // The longest value has 20 characters with its sign, so width 22 still pads it, and
            // the buffer has room to spare.
            char expected[64];
            std::snprintf(expected, sizeof expected, "%*lld", width, v);
            EXPECT_EQ(gamefile::field(v, width), expected) << v << " in " << width;
            // The x shows that the field is added behind what the string holds, with the padding
            // counted for the field alone.
            std::string appended = "x";
            gamefile::append_field(appended, v, width);
            EXPECT_EQ(appended, std::string("x") + expected);
        }
}

// A text longer than any line is formatted whole.
TEST(Format, ALongTextIsFormattedWhole) {
    const std::string long_name(1000, 'n');
    EXPECT_EQ(gamefile::format("<%s|%5i>", long_name.c_str(), 42), "<" + long_name + "|   42>");
    EXPECT_EQ(gamefile::format("%s", ""), "");
}

TEST(Format, PercentSignsComeFromTheFormatOnly) {
    EXPECT_EQ(gamefile::format("Morale: %i%%", 80), "Morale: 80%");
    // An argument is copied as it is: the %s and %n in it are not taken as conversions.
    EXPECT_EQ(gamefile::format("%s", "100% %s %n"), "100% %s %n");
}

// A keyword search from the top of a held file ends where a search that
// reads the lines one by one ends: at the first line equal to the keyword,
// also the rest of a long line or a last line without its line end, or at
// the end of the file; the next reads go on from there alike.
TEST(HeldFile, AKeywordSearchEndsWhereTheReadingOneEnds) {
    // The process id keeps test processes running at the same time from writing each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("varnholt_held_" + std::to_string(::getpid()) + ".txt")).string();
    const std::string texts[] = {
        "A\nUNITS\none\nUNITS\ntwo\n",
        std::string(119, 'x') + "UNITS\r\nafter\r\n",
        "first\nUNITS",
        "no keyword here\n" + std::string(300, 'y') + "\n",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(text.data(), 1, text.size(), f);
            // Closing flushes the text to disk, which must happen before the hold and the reader
            // open the path.
            std::fclose(f);
        }
        for (const char* keyword : {"UNITS", "MISSING"}) {
            LineReader plain = LineReader::from_text(text);
            const bool found = plain.find_keyword(keyword);
            // The hold is made before the reader and, being declared first, is destroyed after it.
            // Both are gone before the file is written with the next text.
            gamefile::HeldFile hold(path);
            LineReader held(path);
            for (int round = 0; round < 2; ++round) {  // the second search is the hold's answer
                held.rewind();
                EXPECT_EQ(held.find_keyword(keyword), found);
                EXPECT_EQ(held.line_number(), plain.line_number());
                EXPECT_EQ(held.at_end(), plain.at_end());
                // The lines are read from copies of both readers, so neither moves and the second
                // round compares with the same place in the plain one.
                EXPECT_EQ(all_lines(held), all_lines(plain));
            }
        }
    }
    std::remove(path.c_str());
}

// The same for texts made of keywords, blank and short lines, lines at and
// past the length a reader reads at once (a keyword as the rest of one), CR
// LF and LF line ends and a last line with or without its end: every line the
// reader reads after the search, and where it stands, as a search that reads
// the lines one by one.
TEST(HeldFile, AKeywordSearchOfMadeTextsEndsWhereTheReadingOneEnds) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("varnholt_held2_" + std::to_string(::getpid()) + ".txt")).string();
    const int limit = gamefile::line_limit;
    // The lengths sit around the limit of 119: a keyword as the second or third piece of a line,
    // and a line of exactly three pieces. The 118 z's with a carriage return make a plain CR LF
    // line when a line feed follows, but fill the limit exactly when CR LF follows.
    const std::vector<std::string> pieces = {
        "UNITS",
        "BASES",
        "",
        " ",
        "UNITS ",
        "12 13",
        "ENDUNITS",
        "units",
        std::string(24, 'K'),
        std::string(25, 'K'),
        std::string(limit, 'x'),
        std::string(limit, 'x') + "UNITS",
        std::string(2 * limit, 'y') + "BASES",
        std::string(limit - 1, 'z') + "\r",
        std::string(limit + 24, 'w'),
        std::string(3 * limit, 'v'),
    };
    // The fixed seed makes the same 300 rounds in every run, so a failure can be repeated.
    unsigned seed = 12345;
    // The product wraps, as unsigned arithmetic may. The upper bits are used because the lowest
    // bit of such a generator merely alternates, which would spoil the choices by % 2.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    auto read_state = [](LineReader& r) {
        std::ostringstream state;
        state << r.line_number() << (r.at_end() ? " end" : "") << (r.last_was_cut() ? " cut" : "")
              << (r.last_was_rest() ? " rest" : "");
        return state.str();
    };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int lines = int(next() % 8);
        for (int i = 0; i < lines; ++i) {
            text += pieces[next() % pieces.size()];
            // Every line but the last gets a line end, the last one only half the time. With no
            // lines at all the file is empty.
            if (i + 1 < lines || next() % 2) text += next() % 2 ? "\r\n" : "\n";
        }
        SCOPED_TRACE(text.substr(0, 60));
        {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        // One hold serves all five keywords of a round, each searched by a new reader from the
        // top.
        gamefile::HeldFile hold(path);
        for (const std::string& keyword :
             std::vector<std::string>{"UNITS", "BASES", std::string(24, 'K'), "MISSING", "units"}) {
            LineReader plain = LineReader::from_text(text);
            const bool found = plain.find_keyword(keyword);
            LineReader held(path);
            EXPECT_EQ(held.find_keyword(keyword), found) << keyword;
            EXPECT_EQ(read_state(held), read_state(plain)) << keyword;
            // The lines after, with where each left the reader.
            for (int i = 0; i < 12; ++i) {
                // Both readers advance once per step. For a short text the twelve steps go past
                // the end, so reads there are compared too.
                EXPECT_EQ(held.read_line(), plain.read_line()) << keyword;
                EXPECT_EQ(read_state(held), read_state(plain)) << keyword;
            }
        }
    }
    std::remove(path.c_str());
}
