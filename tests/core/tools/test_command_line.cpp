/*
 * Runs parse_command_line on a table of texts, each with the words it must split into.
 */
#include "core/tools/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    QStringList words;
    friend std::ostream& operator<<(std::ostream& out, const Case& c) { return out << '"' << c.text << '"'; }
};

class ParseCommandLine : public ::testing::TestWithParam<Case> { };

TEST_P(ParseCommandLine, SplitsIntoWords)
{
    EXPECT_EQ(parse_command_line(QString::fromUtf8(GetParam().text)), GetParam().words) << GetParam().text;
}

// Quotes around a whole word go and quotes within it stay: "a b" gives a b, while x="a b" is kept
// as written. A backslash keeps the next space in the word unless it is itself escaped, and
// backslashes stay in the result.
INSTANTIATE_TEST_SUITE_P(Words, ParseCommandLine,
    ::testing::Values(Case { "a b", { "a", "b" } }, Case { "   a    b   ", { "a", "b" } },
        Case { "\"a b\" c", { "a b", "c" } }, Case { "x=\"a b\"", { "x=\"a b\"" } }, Case { "a\\ b", { "a\\ b" } },
        Case { "a\\\\ b", { "a\\\\", "b" } }, Case { "\"\"", { "" } }, Case { "", {} }, Case { "   ", {} },
        Case { "\"a b", { "a b" } }, Case { "'a b' c", { "a b", "c" } },
        Case { "x='a \"b\" c' d", { "x='a \"b\" c'", "d" } },
        Case { "\"@install_dir/orva8/orva\" @args @input", { "@install_dir/orva8/orva", "@args", "@input" } },
        Case { "a \"", { "a", "\"" } }, Case { "a  \"", { "a", "\"" } }, Case { "z", { "z" } }));

}
