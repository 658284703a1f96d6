/*
 * Checks the conversion of tables to tab-separated text and back. Writing picks a text form for
 * each value and quotes where needed; reading finds the delimiter, splits the records and decides
 * by a vote of the columns whether the first record is a header. The last test joins both
 * directions.
 */
#include "core/tools/TableText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(TableText, CellsAreQuotedOnlyWhenTheyMustBe)
{
    const QVector<QVariantList> rows {
        { QStringLiteral("plain"), QStringLiteral("a\tb"), QStringLiteral("say \"hi\""), QStringLiteral("l1\nl2") },
        { 3, 100.0, QVariant(), true },
        { 0.1, 1e-05, 1e16, false },
    };
    // A null value becomes an empty cell, booleans become True and False, and records end in CR
    // LF. Quotes inside a quoted cell are doubled.
    EXPECT_EQ(table_to_text(rows),
        QStringLiteral("plain\t\"a\tb\"\t\"say \"\"hi\"\"\"\t\"l1\nl2\"\r\n"
                       "3\t100.0\t\tTrue\r\n"
                       "0.1\t1e-05\t1e+16\tFalse\r\n"));
}

TEST(TableText, RealsUseTheShortestExactForm)
{
    // The text has the fewest digits that read back as the same double, and whole numbers keep
    // ".0". Small values change to an exponent between 0.0001 and 1e-05; the test above shows the
    // change at 1e16 for large ones.
    const std::pair<double, const char*> cases[] = {
        { 100.0, "100.0" },
        { 0.1, "0.1" },
        { -2.5, "-2.5" },
        { 0.0001, "0.0001" },
        { 1e-05, "1e-05" },
        { 1.5e-07, "1.5e-07" },
        { 123456789012345.6, "123456789012345.6" },
        { 1234567890123456.0, "1234567890123456.0" },
        { 1.2345678901234568e+17, "1.2345678901234568e+17" },
        { 1.0 / 3.0, "0.3333333333333333" },
        { 0.0, "0.0" },
        { std::numeric_limits<double>::infinity(), "inf" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(real_to_text(value), QString::fromLatin1(text)) << text;
}

struct ParseCase {
    const char* name;
    const char* text;
    QStringList header;
    QVector<QStringList> rows;
};

QStringList L(std::initializer_list<const char*> cells)
{
    QStringList list;
    for (const char* c : cells)
        list << QString::fromUtf8(c);
    return list;
}

TEST(TableText, ParseCases)
{
    // A tie in the vote means no header. In "tab wins over semicolon", "a;b" is as long as "1;2"
    // and votes against, while "c" over the number 3 votes for: one against one, so both records
    // are data.
    const ParseCase cases[] = {
        { "tab header over numbers", "x\ty\n1.0\t2.0\n", L({ "x", "y" }), { L({ "1.0", "2.0" }) } },
        { "semicolon numbers have no header", "1;2\r\n3;4\r\n", {}, { L({ "1", "2" }), L({ "3", "4" }) } },
        { "tab wins over semicolon", "a;b\tc\n1;2\t3\n", {}, { L({ "a;b", "c" }), L({ "1;2", "3" }) } },
        { "one record is a header", "kp\tname\r\n", L({ "kp", "name" }), {} },
        { "two spaces make an empty cell", "1  2\n3 4 5\n", {}, { L({ "1", "", "2" }), L({ "3", "4", "5" }) } },
        { "quoted cells keep delimiters and line ends", "\"a\tb\"\t\"x\"\"y\"\n\"1\n22\"\t3\n", L({ "a\tb", "x\"y" }),
            { L({ "1\n22", "3" }) } },
        { "blank line is a record with no cells", "1\t2\n\n3\t4\n", {}, { L({ "1", "2" }), {}, L({ "3", "4" }) } },
        { "CR alone ends records", "1\t2\r3\t4", {}, { L({ "1", "2" }), L({ "3", "4" }) } },
        { "single column text over numbers", "name\n1\n2\n", L({ "name" }), { L({ "1" }), L({ "2" }) } },
        { "single column all numbers", "1\n2\n3\n", {}, { L({ "1" }), L({ "2" }), L({ "3" }) } },
        // Same-length texts below the first record vote against it.
        { "equal-length texts are data", "ab\tcd\nef\tgh\n", {}, { L({ "ab", "cd" }), L({ "ef", "gh" }) } },
        { "longer header over fixed-length texts", "name\tkp\nab\t1\ncd\t2\n", L({ "name", "kp" }),
            { L({ "ab", "1" }), L({ "cd", "2" }) } },
        // A column whose kind changes leaves the vote; the others decide.
        { "mixed kinds leave the vote", "a\t1\nb\t2\nccc\t3\n", {},
            { L({ "a", "1" }), L({ "b", "2" }), L({ "ccc", "3" }) } },
        { "empty text", "", {}, {} },
    };
    for (const ParseCase& c : cases) {
        const ParsedTable table = parse_table_text(QString::fromUtf8(c.text));
        EXPECT_EQ(table.header, c.header) << c.name;
        EXPECT_EQ(table.rows, c.rows) << c.name;
    }
}

TEST(TableText, HeaderVoteLooksAtMostTwentyOneRecords)
{
    // Column one always votes for a header, column two against it; a 22nd
    // record would take column two out of the vote and turn the result.
    QString text = QStringLiteral("name\tab\n");
    for (int i = 0; i < 21; ++i)
        text += QStringLiteral("1\tcd\n");
    // Within the limit the votes are one for and one against, hence no header. If "efg" were read,
    // its length 3 against 2 would silence column two and leave one vote for.
    EXPECT_TRUE(parse_table_text(text + QStringLiteral("5\tefg\n")).header.isEmpty());

    // Records of another width are skipped but still count towards the 21:
    // no column gets a kind, each votes for the all-numeric first record.
    QString skipped = QStringLiteral("1\t2\n");
    for (int i = 0; i < 21; ++i)
        skipped += QStringLiteral("odd\n");
    skipped += QStringLiteral("3\t4\n");
    // Were the skipped records not counted, "3" and "4" would be read, both columns would be
    // numeric, and the numbers in the first record would vote against a header.
    EXPECT_EQ(parse_table_text(skipped).header, L({ "1", "2" }));
}

TEST(TableText, RoundTripKeepsEveryCell)
{
    const QVector<QVariantList> rows {
        { QStringLiteral("name"), QStringLiteral("kp") },
        { QStringLiteral("with\ttab"), 1.5 },
        { QStringLiteral("say \"hi\"\r\ntwice"), 2.0 },
    };
    // The kp column decides the header here: its cells below are numbers. The texts in column one
    // differ in length, 8 and 15 characters, so that column has no vote.
    const ParsedTable table = parse_table_text(table_to_text(rows));
    EXPECT_EQ(table.header, L({ "name", "kp" }));
    EXPECT_EQ(table.rows, (QVector<QStringList> { L({ "with\ttab", "1.5" }), L({ "say \"hi\"\r\ntwice", "2.0" }) }));
}

}
