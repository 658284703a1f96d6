#include "support/NotRegularFiles.h"

#include "core/model/study/Study.h"
#include "core/sql/SQL.h"
#include "core/tools/Exceptions.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Configuration : public SQL {
public:
    explicit Configuration(const QString& path) { open_configuration(path); }
    void _create() override { ++hooks; }
    void _update() override { ++hooks; }
    void _save() override { ++hooks; }
    void _load() override { ++hooks; }
    int hooks = 0;
};

}

// SQLite would open a FIFO or a device as readily as a file, and then wait
// or read for ever: neither a study nor the configuration gets that far.
TEST(StorePaths, AStudyOrConfigurationThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    for (const NotRegularFile& kind : not_regular_files()) {
        const QString study = dir.filePath(QString::fromLatin1(kind.what) + QStringLiteral(".tavelo"));
        const QString config = dir.filePath(QString::fromLatin1(kind.what) + QStringLiteral(".sqlite3"));
        ASSERT_TRUE(kind.make(study) && kind.make(config)) << kind.what;
        within_seconds(10, kind.what, [&] {
            try {
                Study::open(study);
                ADD_FAILURE() << kind.what << " opened as a study";
            } catch (const FileFormatError& e) {
                EXPECT_EQ(e.reason(), QStringLiteral("it is not a regular file")) << kind.what;
            }
            const Configuration configuration(config);
            EXPECT_FALSE(configuration.is_open()) << kind.what;
            EXPECT_EQ(configuration.hooks, 0) << kind.what;
            EXPECT_EQ(configuration.last_error(), QStringLiteral("it is not a regular file")) << kind.what;
        });
    }
    // A file that does not exist is still only missing.
    try {
        Study::open(dir.filePath(QStringLiteral("none.tavelo")));
        ADD_FAILURE() << "a missing study opened";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("the file does not exist"));
    }
}
