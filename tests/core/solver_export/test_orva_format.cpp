/*
 * Checks the text formatting used for the solver's files: numbers in shortest or fixed form,
 * padding to columns, names and comment lines. Most tests compare with texts written out by hand,
 * since the exact characters matter. The fixed form and the rounding are also compared with
 * std::to_chars over many random values.
 */
#include "core/solver/orva/OrvaFormat.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace orva_format;

namespace {

TEST(OrvaFormat, PlainNumberIsShortestRoundTripWithExponentOutsideTheUsualRange)
{
    // Values from 0.0001 up to just below 1e16 are written without an exponent, and whole ones get
    // ".0". Outside that range an exponent of at least two digits is used, so 0.00001 gives
    // "1e-05". The sign of a negative zero is kept.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        { 0.0, "0.0" },
        { -0.0, "-0.0" },
        { 60.0, "60.0" },
        { 1.5, "1.5" },
        { -2.0, "-2.0" },
        { 0.1 + 0.2, "0.30000000000000004" },
        { 96.76550137452396, "96.76550137452396" },
        { 0.0001, "0.0001" },
        { 0.00001, "1e-05" },
        { -0.00001, "-1e-05" },
        { 1.2345e-7, "1.2345e-07" },
        { 1e-100, "1e-100" },
        { 9999999999999998.0, "9999999999999998.0" },
        { 1e16, "1e+16" },
        { 1.5e16, "1.5e+16" },
        { 1e22, "1e+22" },
        { std::numeric_limits<double>::quiet_NaN(), "nan" },
        { -std::numeric_limits<double>::infinity(), "-inf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(plain(c.value), QByteArray(c.text)) << c.text;
}

TEST(OrvaFormat, FixedRoundsTheExactBinaryValue)
{
    // A value that rounds to zero keeps its sign, so -0.0004 with 3 decimals gives "-0.000".
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        { 12.5, 3, "12.500" },
        { 3600.0, 3, "3600.000" },
        { 123456.789, 6, "123456.789000" },
        // 1.0005 is stored a little below its decimal text: scaling and
        // rounding would give 1.001.
        { 1.0005, 3, "1.000" },
        // An exact tie goes to the even neighbour.
        { 1500.25, 1, "1500.2" },
        { 0.125, 2, "0.12" },
        { 12.345678, 5, "12.34568" },
        { -0.0004, 3, "-0.000" },
        { 1e20, 2, "100000000000000000000.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixed(c.value, c.decimals), QByteArray(c.text)) << c.text;
}

// The fast paths must agree with the exact conversion everywhere, near
// ties and at every magnitude.
TEST(OrvaFormat, FixedTextAndRoundingAgreeWithTheExactConversion)
{
    // The constant seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-8, 16);
    std::uniform_int_distribution<int> decimals(0, 6);
    auto reference = [](double value, int d) {
        // The largest values are around 1e16, so with sign, point and 6 decimals about 25
        // characters are needed, far below 400.
        char text[400];
        return QByteArray(
            text, int(std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, d).ptr - text));
    };
    for (int i = 0; i < 200000; ++i) {
        const int d = decimals(random);
        double value = mantissa(random) * std::pow(10.0, exponent(random));
        // Every fourth value sits on or next to a tie of its last decimal.
        if (i % 4 == 0)
            value = (std::round(value * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
        // Half of the tie values move to the next double toward zero. With 2 decimals 3.14159
        // first becomes 314.5 / 100 = 3.145 and then the double just below it, where a careless
        // rounding would still go up.
        if (i % 8 == 0)
            value = std::nextafter(value, 0.0);
        const QByteArray text = reference(value, d);
        ASSERT_EQ(fixed(value, d), text) << value << " with " << d << " decimals";
        // Reading the text back gives the double that rounded must return, so a rounded value and
        // its printed form cannot disagree.
        double read = 0.0;
        std::from_chars(text.constData(), text.constData() + text.size(), read);
        ASSERT_EQ(rounded(value, d), read) << value << " with " << d << " decimals";
    }
}

TEST(OrvaFormat, AlignmentPadsAndCutsOnlyWhenAsked)
{
    EXPECT_EQ(fixed(12.5, 3, 10), QByteArray("    12.500"));
    // The width is a minimum: 12.500 gets four blanks to fill 10, while these 13 characters stay
    // whole.
    EXPECT_EQ(fixed(123456789.5, 3, 10), QByteArray("123456789.500"));

    QByteArray out;
    append_plain(out, 96.76550137452396, 10);
    append_plain(out, 12.5, 10);
    EXPECT_EQ(out, QByteArray("96.76550137452396      12.5"));

    out.clear();
    // The last two arguments ask for left alignment and for cutting. The text 123456789.5000 has
    // 14 characters and loses its last two to fit 12; cutting drops characters and does not round.
    // -2.0000 is followed by five blanks. The third call aligns to the right, but cutting leaves
    // it nothing to pad.
    append_fixed(out, 123456789.5, 4, 12, true, true);
    append_fixed(out, -2.0, 4, 12, true, true);
    append_fixed(out, 123456.789, 6, 12, false, true);
    EXPECT_EQ(out, QByteArray("123456789.50-2.0000     123456.78900"));

    EXPECT_EQ(right(1, 3), QByteArray("  1"));
    EXPECT_EQ(right(1234, 3), QByteArray("1234"));
    EXPECT_EQ(right(QByteArray("time"), 9), QByteArray("     time"));
    EXPECT_EQ(right(QByteArray("discharge!"), 9), QByteArray("discharge!"));
}

TEST(OrvaFormat, NamesOfFilesNodesAndReaches)
{
    // Each blank becomes its own underscore, so two blanks in a row give two.
    EXPECT_EQ(base_name(QStringLiteral("my river  2")), QStringLiteral("my_river__2"));
    EXPECT_EQ(node_code(1), QByteArray("xx1"));
    EXPECT_EQ(node_code(12), QByteArray("x12"));
    EXPECT_EQ(node_code(1234), QByteArray("1234"));
    // Ids count from 0 and file numbers from 1, with at least three digits, so id 41 gives 042 and
    // id 999 simply grows to four.
    EXPECT_EQ(reach_stem(0), QStringLiteral("Reach_001"));
    EXPECT_EQ(reach_stem(41), QStringLiteral("Reach_042"));
    EXPECT_EQ(reach_stem(999), QStringLiteral("Reach_1000"));
    // A hostile study file's name and ids.
    EXPECT_EQ(base_name(QStringLiteral("../-h --help")), QStringLiteral(".._-h_--help"));
    EXPECT_EQ(reach_stem(std::numeric_limits<qint64>::max() - 1), QStringLiteral("Reach_9223372036854775807"));
    // Adding 1 to the largest id would overflow, so the id just below it is the last one with a
    // name. Negative ids are refused too.
    for (const qint64 id : { std::numeric_limits<qint64>::max(), qint64(-1), std::numeric_limits<qint64>::min() })
        EXPECT_THROW(reach_stem(id), std::runtime_error) << id;
}

TEST(OrvaFormat, CommentCharacterFollowsTheFullPath)
{
    const QByteArray text(" This file is generated by TAVELO, please don't modify\n");
    // A path that contains ".ST" in capitals gets "#", any other gets "*"; lower case ".st" does
    // not count.
    EXPECT_EQ(comment_line(QStringLiteral("/w/net/Reach_001.ST")), "#" + text);
    EXPECT_EQ(comment_line(QStringLiteral("/w/my_river.PAR")), "*" + text);
    // The test is on the whole path, so a directory name decides as well.
    EXPECT_EQ(comment_line(QStringLiteral("/w/old.STUDY/my_river.PAR")), "#" + text);
    EXPECT_EQ(comment_line(QStringLiteral("/w/net/Reach_001.st")), "*" + text);
}

}
