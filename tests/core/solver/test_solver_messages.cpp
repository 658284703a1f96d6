/*
 * Checks how solver output is made readable: with_names() puts the study's names beside the codes
 * the solver prints, and is_overtopping() recognises one exact warning. study_names() fills a
 * SolverMessages with reaches, their geometry files and sections, and nodes, with names chosen to
 * strain quoting and replacement. A table of solver lines and expected texts is then run through
 * it. The two functions meet in one rule: the warning is recognised in the solver's raw line, not
 * in one that already has names added.
 */
#include "core/solver/SolverMessages.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Sections of four lines each (header, two points, end) from line 2 on.
std::vector<SolverMessages::Section> sections(
    int count, const QString& unnamed_prefix = QStringLiteral("P"), std::vector<int> unnamed = {})
{
    std::vector<SolverMessages::Section> list;
    for (int i = 1; i <= count; ++i) {
        // A number listed in `unnamed` gives a section with an empty name; the others get
        // `unnamed_prefix` followed by their number, such as "P122".
        const bool named = std::find(unnamed.begin(), unnamed.end(), i) == unnamed.end();
        list.push_back(
            { named ? unnamed_prefix + QString::number(i) : QString(), 100.0 * i, 2 + 4 * (i - 1), 5 + 4 * (i - 1) });
    }
    return list;
}

SolverMessages study_names()
{
    SolverMessages names;
    // With 130 sections, number 122 has a name, 131 is past the end, and 7 is there without a
    // name.
    names.add_reach(QStringLiteral("Reach_002"), QStringLiteral("East"), QStringLiteral("net/Reach_002.ST"),
        sections(130, QStringLiteral("P"), { 7 }));
    names.add_reach(QStringLiteral("Reach_005"), QStringLiteral("West"), QStringLiteral("net/Reach_005.ST"),
        sections(12, QStringLiteral("W")));
    // The reach has no name but its section has one: the code must stay bare while the section is
    // still named.
    names.add_reach(QStringLiteral("Reach_1000"), QString(), QStringLiteral("net/Reach_1000.ST"),
        { { QStringLiteral("C1"), 1500.25, 2, 5 } });
    // An apostrophe inside the name rules out single quotes, so double quotes are expected around
    // it.
    names.add_reach(QStringLiteral("Reach_007"), QStringLiteral("L'Isle"), QStringLiteral("net/Reach_007.ST"), {});
    // With both kinds of quote in the name, curly quotes are expected around it.
    names.add_reach(
        QStringLiteral("Reach_008"), QStringLiteral("Say \"hi\" l'a"), QStringLiteral("net/Reach_008.ST"), {});
    // "%1", "\1" and "$&" are placeholders in string formatting or pattern replacement, and must
    // come out as plain text. The line break here and the tab in the section's name must become
    // spaces, to keep a message on one line.
    names.add_reach(QStringLiteral("Reach_009"), QStringLiteral("two\nlines %1 \\1 $&"),
        QStringLiteral("net/Reach_009.ST"), { { QStringLiteral("a\tb"), 1.0, 2, 4 } });
    // Node codes may have letters or be all digits like "1234", so a node is known by the word
    // before it and not by its form alone.
    names.add_node(QStringLiteral("xx2"), QStringLiteral("Confluence"));
    names.add_node(QStringLiteral("1234"), QStringLiteral("Side"));
    names.add_node(QStringLiteral("xx3"), QStringLiteral("Pont de l'Arche"));
    return names;
}

// `label` is printed when a case fails, `line` is what the solver writes and `shown` is the text
// expected after the names are added.
struct Case {
    const char* label;
    const char* line;
    const char* shown;
};

// Every form of the solver's messages that names a code, and lines that
// only look like them.
TEST(SolverMessages, TheStudysNamesStandBesideTheCodes)
{
    // A reach or node keeps its code in brackets after the quoted name, so the line can still be
    // matched with the solver's files. A section's name replaces its number, but only when the
    // reach is known and the number is one of its named sections: 0, 131 and the unnamed 7 stay
    // numbers.
    const SolverMessages names = study_names();
    const Case cases[] = {
        { "a computed place", "time 1.2 s, reach Reach_002, section 122 (KP 9168.421): the flow does not converge",
            "time 1.2 s, reach 'East' (Reach_002), section 'P122' (KP 9168.421): the flow does not converge" },
        { "an unnamed section keeps its number", "WARNING: time 3.0 s, reach Reach_002, section 7 (KP 700.000): x",
            "WARNING: time 3.0 s, reach 'East' (Reach_002), section 7 (KP 700.000): x" },
        { "a section past the reach", "reach Reach_002, section 131 (KP 1.000); reach Reach_005, section 0 (KP 2.0)",
            "reach 'East' (Reach_002), section 131 (KP 1.000); reach 'West' (Reach_005), section 0 (KP 2.0)" },
        { "an unnamed reach, a named section", "time 0.0 s, reach Reach_1000, section 1 (KP 1500.250): x",
            "time 0.0 s, reach Reach_1000, section 'C1' (KP 1500.250): x" },
        { "the overtopping warning",
            "WARNING: time 12.5 s, reach Reach_005, section 3 (KP 300.000): the water rose 0.250 m above the "
            "highest point of the section (101.000 m); the section was extended by vertical walls",
            "WARNING: time 12.5 s, reach 'West' (Reach_005), section 'W3' (KP 300.000): the water rose 0.250 m above "
            "the highest point of the section (101.000 m); the section was extended by vertical walls" },
        { "a reach alone", "the network has a cycle through reach Reach_005 and no outlet downstream of it",
            "the network has a cycle through reach 'West' (Reach_005) and no outlet downstream of it" },
        { "a diffluence",
            "file 'study.NET', line 3: node xx2 is a diffluence (reaches Reach_002 and Reach_005 leave it)",
            "file 'study.NET', line 3: node 'Confluence' (xx2) is a diffluence (reaches 'East' (Reach_002) and 'West' "
            "(Reach_005) leave it)" },
        { "a node of four digits", "WARNING: hydrograph at node 1234 ignored: no reach starts at this node",
            "WARNING: hydrograph at node 'Side' (1234) ignored: no reach starts at this node" },
        { "an upstream node and its reach",
            "WARNING: no hydrograph at upstream node xx2: no discharge enters reach Reach_002",
            "WARNING: no hydrograph at upstream node 'Confluence' (xx2): no discharge enters reach 'East' "
            "(Reach_002)" },
        { "a reservoir by its node", "WARNING: reservoir xx3 holds no storage: the level series fixes its level",
            "WARNING: reservoir \"Pont de l'Arche\" (xx3) holds no storage: the level series fixes its level" },
        { "a reservoir at a node", "WARNING: reservoir at node xx2 ignored: no reach meets there",
            "WARNING: reservoir at node 'Confluence' (xx2) ignored: no reach meets there" },
        { "a geometry file read", "Read ST net/Reach_005.ST: reach Reach_005, 12 cross-sections",
            "Read ST net/Reach_005.ST: reach 'West' (Reach_005), 12 cross-sections" },
        { "a line of a geometry file", "ERROR: file 'net/Reach_002.ST', line 40: the cross-section has no width",
            "ERROR: file 'net/Reach_002.ST', line 40 (reach 'East', section 'P10', KP 1000.000): the cross-section "
            "has no width" },
        { "a line of an unnamed section", "file 'net/Reach_002.ST', line 29: x",
            "file 'net/Reach_002.ST', line 29 (reach 'East', section 7, KP 700.000): x" },
        { "the comment line", "file 'net/Reach_002.ST', line 1: x",
            "file 'net/Reach_002.ST' (reach 'East'), line 1: x" },
        { "past the last section", "file 'net/Reach_005.ST', line 50: the last cross-section has no end line",
            "file 'net/Reach_005.ST' (reach 'West'), line 50: the last cross-section has no end line" },
        { "a whole geometry file", "file 'net/Reach_005.ST': cannot open the file: No such file or directory",
            "file 'net/Reach_005.ST' (reach 'West'): cannot open the file: No such file or directory" },
        { "a file of an unnamed reach", "file 'net/Reach_1000.ST', line 3: x; file 'net/Reach_1000.ST': y",
            "file 'net/Reach_1000.ST', line 3 (section 'C1', KP 1500.250): x; file 'net/Reach_1000.ST': y" },
        { "a path alone", "cannot use net/Reach_002.ST now", "cannot use net/Reach_002.ST (reach 'East') now" },
        { "a section of a reach",
            "the initial level 3.000 m is not above the bed of section 3 of reach Reach_002 (1 m)",
            "the initial level 3.000 m is not above the bed of section 'P3' of reach 'East' (Reach_002) (1 m)" },
        { "a missing section", "file 'a.INI', line 4: reach Reach_002 has no section 200, the row is ignored",
            "file 'a.INI', line 4: reach 'East' (Reach_002) has no section 200, the row is ignored" },
        { "the outlets of a time line",
            "Time 000:01:00:00 (3600 s): outlet of Reach_002 Q = 1.000 m3/s, Z = 2.000 m; outlet of Reach_1000 Q = 3.0",
            "Time 000:01:00:00 (3600 s): outlet of 'East' (Reach_002) Q = 1.000 m3/s, Z = 2.000 m; outlet of "
            "Reach_1000 Q = 3.0" },
        { "the summaries", "Reach Reach_005: level from 1.000 to 2.000 m. Volume balance of reach Reach_005.",
            "Reach 'West' (Reach_005): level from 1.000 to 2.000 m. Volume balance of reach 'West' (Reach_005)." },
        { "an apostrophe", "reach Reach_007", "reach \"L'Isle\" (Reach_007)" },
        { "both quotes", "reach Reach_008", "reach \u201CSay \"hi\" l'a\u201D (Reach_008)" },
        { "breaks and placeholders", "reach Reach_009, section 1 (KP 1.000)",
            "reach 'two lines %1 \\1 $&' (Reach_009), section 'a b' (KP 1.000)" },
        { "look-alikes", "Reach_0021 XReach_002 Reach_003 net/Reach_002.STX a/Reach_002.ST nodes xx2 node xx9 xx2",
            "Reach_0021 XReach_002 Reach_003 net/Reach_002.STX a/Reach_002.ST nodes xx2 node xx9 xx2" },
        { "no code", "Computation stopped", "Computation stopped" },
        { "empty", "", "" },
    };
    // Both sides are decoded from UTF-8, which the curly quotes in the expected text need. The
    // label tells which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(names.with_names(QString::fromUtf8(c.line)), QString::fromUtf8(c.shown)) << c.label;

    // Without any reach or node added, the line must come back unchanged even though it has the
    // form of a message with known codes.
    const SolverMessages none;
    EXPECT_TRUE(none.empty());
    const QString line = QStringLiteral("reach Reach_002, section 3 (KP 1.000) at node xx2");
    EXPECT_EQ(none.with_names(line), line) << "a type that names nothing";
}

// The whole line has to match, from "WARNING: " to "vertical walls". Text missing in front or
// added behind makes it another message.
TEST(SolverMessages, OnlyTheExactOvertoppingWarningCounts)
{
    // The numbers may vary and be negative, as the KP of -12.000 and the level of -3.500 m show.
    // The fourth case is the first one after the reach's name was added, and it no longer counts:
    // a caller must test the raw line before with_names() changes it. The sixth starts like the
    // warning but reports something else.
    const struct {
        const char* line;
        bool overtopping;
    } cases[] = {
        { "WARNING: time 12.5 s, reach Reach_002, section 122 (KP 9168.421): the water rose 0.250 m above the "
          "highest point of the section (101.000 m); the section was extended by vertical walls",
            true },
        { "WARNING: time 86400.0 s, reach Reach_1000, section 1 (KP -12.000): the water rose 12.000 m above the "
          "highest point of the section (-3.500 m); the section was extended by vertical walls",
            true },
        { "time 12.5 s, reach Reach_002, section 122 (KP 9168.421): the water rose 0.250 m above the "
          "highest point of the section (101.000 m); the section was extended by vertical walls",
            false },
        { "WARNING: time 12.5 s, reach 'East' (Reach_002), section 122 (KP 9168.421): the water rose 0.250 m above "
          "the highest point of the section (101.000 m); the section was extended by vertical walls",
            false },
        { "WARNING: time 12.5 s, reach Reach_002, section 122 (KP 9168.421): the water rose 0.250 m above the "
          "highest point of the section (101.000 m); the section was extended by vertical walls (twice)",
            false },
        { "WARNING: time 12.5 s, reach Reach_002, section 2 (KP 1.000): no convergence in 10 iterations, the time "
          "step is reduced to 5 s",
            false },
        { "", false },
    };
    // The function is static, so a line can be tested without any names loaded.
    for (const auto& c : cases)
        EXPECT_EQ(SolverMessages::is_overtopping(QString::fromUtf8(c.line)), c.overtopping) << c.line;
}

}
