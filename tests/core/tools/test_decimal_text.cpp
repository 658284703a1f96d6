/*
 * Checks how decimal text becomes a double through two entry points: read_decimal returns an
 * optional that is empty on refusal, while decimal_value throws std::invalid_argument.
 */
#include "core/tools/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

// One and a half is "1.5" or "1,5" in every language; what cannot be one
// number is no number, never a guess.
TEST(ReadDecimal, EitherMarkReadsAndAThousandsSeparatorIsRefused)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        { "1.5", 1.5 },
        { "1,5", 1.5 },
        { " -2,25 ", -2.25 },
        { "+3", 3.0 },
        { ",5", 0.5 },
        { "5.", 5.0 },
        { "1,5e3", 1500.0 },
        { "2.5E-2", 0.025 },
        { "100,5", 100.5 },
        { "1,234", 1.234 },
        { "1.234,5", std::nullopt },
        { "1,234.5", std::nullopt },
        { "1.234.567", std::nullopt },
        { "1 234", std::nullopt },
        { "1\u00a0234,5", std::nullopt },
        { "", std::nullopt },
        { "-", std::nullopt },
        { "abc", std::nullopt },
        { "1e", std::nullopt },
        { "0x10", std::nullopt },
        { "--1", std::nullopt },
        { "+-1", std::nullopt },
        { "12m", std::nullopt },
        { "1,5;2", std::nullopt },
    };
    // The comparison is exact, and an empty optional equals only another empty one, so a number
    // read from refused text fails as surely as a wrong value.
    for (const auto& c : cases)
        EXPECT_EQ(read_decimal(QString::fromUtf8(c.text)), c.value) << c.text;
    // NaN never compares equal, even to itself, so it could not be a row of the table above.
    EXPECT_TRUE(std::isinf(*read_decimal(QStringLiteral("-inf"))));
    EXPECT_TRUE(std::isnan(*read_decimal(QStringLiteral("NaN"))));
}

TEST(ReadDecimal, TheRefusalQuotesTheText)
{
    EXPECT_DOUBLE_EQ(decimal_value(QStringLiteral("7,25")), 7.25);
    // Without an exception, FAIL ends the test; an exception of another type passes this catch and
    // fails the test too.
    try {
        decimal_value(QStringLiteral("1.234,5"));
        FAIL() << "no refusal";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("1.234,5"), std::string::npos) << error.what();
    }
}
