#include "core/tools/FileNames.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each would have named a file elsewhere, hidden or read as an option.
TEST(SafeFileName, HostileNamesBecomeOneHarmlessComponent)
{
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("/elsewhere/evil"), QStringLiteral("_elsewhere_evil") },
        { QStringLiteral("../../../x"), QStringLiteral(".._.._.._x") },
        { QStringLiteral(".."), QStringLiteral("_") },
        { QStringLiteral("."), QStringLiteral("_") },
        { QString(), QStringLiteral("_") },
        { QStringLiteral("-h --help"), QStringLiteral("_h_--help") },
        { QStringLiteral("a\\b"), QStringLiteral("a_b") },
        { QStringLiteral("tab\there\nline\r\x7f"), QStringLiteral("tab_here_line__") },
        { QString(QChar(0)) + QStringLiteral("nul"), QStringLiteral("_nul") },
        { QStringLiteral("..."), QStringLiteral("...") },
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safe_file_name(name), safe) << name.toStdString();
}

// The files of ordinary studies keep the names they always had.
TEST(SafeFileName, OrdinaryNamesOnlyLoseTheirBlanks)
{
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("My study"), QStringLiteral("My_study") },
        { QStringLiteral("Étude d'été  2"), QStringLiteral("Étude_d'été__2") },
        { QStringLiteral("default-orva"), QStringLiteral("default-orva") },
        { QStringLiteral("a.b"), QStringLiteral("a.b") },
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safe_file_name(name), safe) << name.toStdString();
}

// Cut in bytes of the file system's encoding, never inside a character.
TEST(SafeFileName, ALongNameIsCutAtACharacterBoundary)
{
    struct Case {
        QString name;
        int reserved;
        int bytes;
    };
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    const Case cases[] = {
        { QString(300, QChar(0xE9)), 4, 250 }, // two bytes each: 125 fit in 251
        { smiley.repeated(100), 0, 252 }, // four bytes each, two UTF-16 units
        { QStringLiteral("a").repeated(255), 0, 255 },
        { QStringLiteral("a").repeated(300), 31, 224 },
    };
    for (const Case& c : cases) {
        const QString safe = safe_file_name(c.name, c.reserved);
        const QByteArray encoded = QFile::encodeName(safe);
        EXPECT_EQ(encoded.size(), c.bytes);
        EXPECT_TRUE(c.name.startsWith(safe));
        EXPECT_EQ(QFile::decodeName(encoded), safe) << "no character was split";
    }
}

}
