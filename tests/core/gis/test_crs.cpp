/*
 * Checks how coordinate systems are named and listed. crs_name and crs_is_known have to agree on
 * whether a text is a system, and known_crs has to return one shared list, filtered and sorted.
 * Expected names come from the PROJ database, so the tests need it installed.
 */
#include "core/gis/Crs.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The names are PROJ's: the same on every machine with its database.
TEST(Crs, WhatGdalKnowsHasANameAndTheRestIsRefused)
{
    QTemporaryDir dir;
    const QString wkt_file = dir.filePath(QStringLiteral("lambert.prj"));
    {
        // The inner scope closes the file, so its content is on disk before the path is tried.
        // That content is the same text as the accepted "Site grid" case, so a refusal can come
        // from nothing but its being given as a path.
        QFile file(wkt_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("LOCAL_CS[\"Site grid\",UNIT[\"metre\",1]]");
    }
    const struct {
        QString text;
        std::optional<QString> name;
    } cases[] = {
        { QStringLiteral("EPSG:2154"), QStringLiteral("RGF93 v1 / Lambert-93") },
        { QStringLiteral("epsg:4326"), QStringLiteral("WGS 84") },
        { QStringLiteral("LOCAL_CS[\"Site grid\",UNIT[\"metre\",1]]"), QStringLiteral("Site grid") },
        { QStringLiteral("EPSG:999999"), std::nullopt },
        { QStringLiteral("garbage"), std::nullopt },
        { QString(), std::nullopt },
        { QStringLiteral("   "), std::nullopt },
        // A file the user names is not read: a map's system is its text.
        { wkt_file, std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crs_name(c.text), c.name) << c.text.toStdString();
        EXPECT_EQ(crs_is_known(c.text), c.name.has_value()) << c.text.toStdString();
    }
}

TEST(Crs, TheListHoldsTheEarthsSystemsInUseEpsgFirstByNumber)
{
    const std::vector<KnownCrs>& known = known_crs();
    EXPECT_EQ(&known, &known_crs()) << "built once";
    // Returns an iterator, so the checks below can compare positions in the list as well as
    // presence; end() means that the code is absent.
    const auto at = [&known](const char* code) {
        return std::find_if(
            known.begin(), known.end(), [code](const KnownCrs& crs) { return crs.code == QLatin1String(code); });
    };
    // An assertion rather than an expectation, because the next lines dereference the iterator.
    ASSERT_NE(at("EPSG:2154"), known.end());
    EXPECT_EQ(at("EPSG:2154")->name, QStringLiteral("RGF93 v1 / Lambert-93"));
    EXPECT_TRUE(at("EPSG:2154")->projected);
    ASSERT_NE(at("EPSG:4326"), known.end());
    EXPECT_FALSE(at("EPSG:4326")->projected);
    EXPECT_NE(at("IGNF:LAMB93"), known.end());
    EXPECT_EQ(at("EPSG:2008"), known.end()) << "deprecated";
    EXPECT_EQ(at("EPSG:5773"), known.end()) << "a vertical system";
    EXPECT_EQ(std::count_if(known.begin(), known.end(),
                  [](const KnownCrs& crs) { return crs.code.startsWith(QLatin1String("IAU")); }),
        0)
        << "other planets";
    EXPECT_TRUE(known.front().code.startsWith(QLatin1String("EPSG:")));
    EXPECT_LT(at("EPSG:2154"), at("EPSG:4326"));
    // As text, "32631" would come before "4326".
    EXPECT_LT(at("EPSG:4326"), at("EPSG:32631")) << "by number, not by text";
    EXPECT_LT(at("EPSG:32631"), at("IGNF:LAMB93"));
}

}
