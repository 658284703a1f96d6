#include "core/solver/Orva8.h"
#include "core/solver/SolverMessages.h"
#include "core/tools/Logger.h"
#include "support/OrvaExportStudies.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orva_studies;

namespace {

// The names come from the export that wrote the files: a disabled reach is
// in no file, a reach keeps the code of its id (and a reach without a name
// the one the study shows), a node only a boundary condition names still
// has its code, and the sections are those of the written ST file.
TEST(OrvaMessageNames, TheExportNamesTheCodesItWrote)
{
    auto study = full();
    QTemporaryDir dir;
    Orva8 solver(QStringLiteral("default-orva"));
    EXPECT_EQ(solver.message_names(), nullptr) << "before any export";
    ASSERT_TRUE(solver.export_(*study, dir.path(), nullptr));
    const auto names = solver.message_names();
    ASSERT_NE(names, nullptr);

    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        { "time 1.0 s, reach Reach_001, section 2 (KP 123456.789): x",
            "time 1.0 s, reach 'Upper' (Reach_001), section 'P2' (KP 123456.789): x" },
        { "time 1.0 s, reach Reach_001, section 1 (KP 0.000): x",
            "time 1.0 s, reach 'Upper' (Reach_001), section 1 (KP 0.000): x" },
        { "time 1.0 s, reach Reach_1000, section 1 (KP 1500.250): x",
            "time 1.0 s, reach 'Mid -> Down' (Reach_1000), section 'C1' (KP 1500.250): x" },
        { "reach Reach_006, section 1 (KP 0.000)", "reach Reach_006, section 1 (KP 0.000)" },
        { "hydrograph at node 1234 ignored", "hydrograph at node 'Side' (1234) ignored" },
        { "node xx2 is a diffluence", "node 'Mid' (xx2) is a diffluence" },
        { "outlet of reach Reach_1000 at node x12", "outlet of reach 'Mid -> Down' (Reach_1000) at node 'Down' (x12)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(names->with_names(QString::fromUtf8(c.line)), QString::fromUtf8(c.shown)) << c.line;

    // Each line of the written file names the cross-section whose header
    // comes last at or above it.
    QFile st(dir.filePath(QStringLiteral("net/Reach_001.ST")));
    ASSERT_TRUE(st.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = st.readAll().split('\n');
    const QString sections[] = { QStringLiteral("section 1, KP 0.000"), QStringLiteral("section 'P2', KP 123456.789") };
    int header = 0;
    bool after_end = false;
    for (int n = 1; n < lines.size(); ++n) {
        const QByteArray& text = lines[n - 1];
        if (n == 2 || after_end)
            ++header;
        after_end = text.startsWith("     999.9990");
        const QString line = QStringLiteral("file 'net/Reach_001.ST', line %1: x").arg(n);
        const QString expected = n == 1 ? QStringLiteral("file 'net/Reach_001.ST' (reach 'Upper'), line 1: x")
                                        : QStringLiteral("file 'net/Reach_001.ST', line %1 (reach 'Upper', %2): x")
                                              .arg(n)
                                              .arg(sections[header - 1]);
        EXPECT_EQ(names->with_names(line), expected) << text.toStdString();
    }
    EXPECT_EQ(header, 2);
    EXPECT_EQ(names->with_names(QStringLiteral("file 'net/Reach_001.ST', line %1: x").arg(lines.size())),
        QStringLiteral("file 'net/Reach_001.ST' (reach 'Upper'), line %1: x").arg(lines.size()))
        << "past the end of the file";
}

TEST(OrvaMessageNames, AFailedExportLeavesNoNames)
{
    auto study = minimal();
    QTemporaryDir dir;
    Orva8 solver(QStringLiteral("default-orva"));
    ASSERT_TRUE(solver.export_(*study, dir.path(), nullptr));
    ASSERT_NE(solver.message_names(), nullptr);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("my_river.PAR"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("my_river.PAR")));
    const LogLevel level = logger::level();
    logger::set_level(LogLevel::Critical);
    const bool exported = solver.export_(*study, dir.path(), nullptr);
    logger::set_level(level);
    EXPECT_FALSE(exported);
    EXPECT_EQ(solver.message_names(), nullptr) << "the files are of no run";
}

}
