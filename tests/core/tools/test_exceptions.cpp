/*
 * Checks the texts of the exception classes and the moment they show themselves. The fixture swaps
 * the message box for a handler that appends to a list, so the length of the list counts the
 * alerts. Not-implemented, clipboard and missing-file errors alert as soon as they are built; the
 * base class and the file format and write errors stay silent then, leaving it to the catcher.
 */
#include "core/tools/Exceptions.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records alerts instead of showing boxes, so the tests see when an error
// shows itself.
class Alerts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler is set for the class as a whole and captures this, so TearDown has to remove
        // it before the fixture is destroyed.
        ExeceptionWithMessageBox::set_alert_handler([this](const ExeceptionWithMessageBox& e) {
            shown << e.title() + QStringLiteral("|") + e.header() + QStringLiteral(" : ") + e.short_message()
                    + QStringLiteral("|") + e.message();
        });
    }
    void TearDown() override { ExeceptionWithMessageBox::set_alert_handler(nullptr); }
    QStringList shown;
};

struct Sample {
    int field = 0;
};

TEST_F(Alerts, NotImplementedNamesOperationAndDynamicClass)
{
    // The class name comes from the object passed in, namespace included, and the alert has been
    // recorded by the time the error is returned.
    const NotImplementedMethodeError e = NotImplementedMethodeError::of(Sample {}, QStringLiteral("run"));
    EXPECT_EQ(e.message(), QStringLiteral("Method 'run' not implemented for class '(anonymous namespace)::Sample'"));
    EXPECT_STREQ(e.what(), e.message().toUtf8().constData());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0],
        QStringLiteral("Method not implemented|Not implemented method : Not implemented method|") + e.message());
}

TEST_F(Alerts, FileFormatErrorWaitsForItsCatcher)
{
    const FileFormatError e(QStringLiteral("river.ST"), QStringLiteral("bad header"));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(e.title(), QStringLiteral("FileFormatError"));
    EXPECT_EQ(e.header(), QStringLiteral("File format error"));
    EXPECT_EQ(e.short_message(), QStringLiteral("Invalid file format"));
    EXPECT_EQ(e.message(), QStringLiteral("Invalid file 'river.ST' format because of 'bad header'"));
    // what() puts a heading line before the message here, whereas for the not-implemented and
    // write errors it equals the message.
    EXPECT_STREQ(e.what(), "Invalid file format: 'river.ST'\nInvalid file 'river.ST' format because of 'bad header'");
    e.alert();
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(Alerts, FileWriteErrorTexts)
{
    const FileWriteError e(QStringLiteral("/out/reach.csv"), QStringLiteral("No space left on device"));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(e.title(), QStringLiteral("File write error"));
    EXPECT_EQ(e.header(), QStringLiteral("File write error"));
    EXPECT_EQ(e.short_message(), QStringLiteral("The file was not written"));
    EXPECT_EQ(e.message(), QStringLiteral("Cannot write '/out/reach.csv': No space left on device"));
    EXPECT_STREQ(e.what(), "Cannot write '/out/reach.csv': No space left on device");
}

TEST_F(Alerts, ClipboardErrorTexts)
{
    // With a mime type the message names just that; without one it quotes the data and says
    // whether there was a header.
    struct Case {
        std::optional<QString> mime;
        QString header;
        QString data;
        QString message;
    } cases[] = {
        { std::nullopt, QString(), QStringLiteral("1\t2"),
            QStringLiteral("Invalid clipboard data format: '1\t2' without header") },
        { std::nullopt, QStringLiteral("x y"), QStringLiteral("a"),
            QStringLiteral("Invalid clipboard data format: 'a' with header: x y") },
        { QStringLiteral("image/png"), QString(), QString(),
            QStringLiteral("Impossible to decode data to mime code 'image/png'") },
    };
    for (const Case& c : cases) {
        const ClipboardFormatError e(c.mime, c.header, c.data);
        EXPECT_EQ(e.message(), c.message);
        EXPECT_EQ(e.title(), QStringLiteral("Clipboard format error"));
        EXPECT_EQ(e.short_message(), QStringLiteral("Clipboard format unknown"));
    }
    // One alert for each of the three errors built in the loop.
    EXPECT_EQ(shown.size(), 3);
}

TEST_F(Alerts, ExternFileMissingDefaultsAndSourceError)
{
    const ExternFileMissingError defaults;
    EXPECT_EQ(defaults.message(), QStringLiteral("'zezezid' is missing for module orva:\n'?\?/zezezid.so'"));
    EXPECT_EQ(defaults.title(), QStringLiteral("External file dependence is missing"));
    const ExternFileMissingError with_source(
        QStringLiteral("mesh"), QStringLiteral("lib"), QStringLiteral("/x/lib.so"), QStringLiteral("no such file"));
    // The source error is appended after a blank line; without one, as in the defaults above, the
    // message ends at the path.
    EXPECT_EQ(with_source.message(),
        QStringLiteral("'lib' is missing for module mesh:\n'/x/lib.so'\n\nException: no such file"));
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(Alerts, BaseTexts)
{
    const ExeceptionWithMessageBox e;
    EXPECT_EQ(e.title(), QStringLiteral("Exeception"));
    EXPECT_EQ(e.header(), QStringLiteral("Generic error message"));
    EXPECT_EQ(e.short_message(), QStringLiteral("Undefined error message"));
    EXPECT_EQ(e.message(), QStringLiteral("Undefined error message"));
    EXPECT_TRUE(shown.isEmpty());
}

}
