/*
 * Checks the clipboard and action helpers of WindowToolKit and the text forms that the two
 * extended time edits read. The clipboard is shared by the whole application, so the tests that
 * read it first put their own content there. The action test also collects alerts through a
 * handler it installs, and so can tell errors shown in a box from those written to a status bar.
 */
#include "core/tools/Exceptions.h"
#include "gui/framework/TaveloExtendedDateTimeEdit.h"
#include "gui/framework/TaveloExtendedTimeEdit.h"
#include "gui/framework/WindowToolKit.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMimeData>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

TEST(Clipboard, TabInsideACellSurvivesTheRoundTrip)
{
    // The cell with a tab is written in quotes, which keeps the reader from splitting it into two
    // columns. The first row comes back as the header, the number comes back as the text "12.5",
    // and the line end after the last row yields no empty row.
    WindowToolKit::copyTableIntoClipboard({
        { QStringLiteral("name"), QStringLiteral("kp") },
        { QStringLiteral("left\tbank"), 12.5 },
    });
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("name\tkp\r\n\"left\tbank\"\t12.5\r\n"));
    const ParsedTable table = WindowToolKit::parseClipboardTable();
    EXPECT_EQ(table.header, (QStringList { "name", "kp" }));
    EXPECT_EQ(table.rows, (QVector<QStringList> { { "left\tbank", "12.5" } }));
}

TEST(Clipboard, WithoutPlainTextNothingIsRead)
{
    auto* mime = new QMimeData;
    // Only a private format is set, so the clipboard has content but no plain text. The clipboard
    // takes ownership of the mime object, which is why nothing deletes it.
    mime->setData(QStringLiteral("application/x-tavelo-test"), "1\t2");
    QApplication::clipboard()->setMimeData(mime);
    try {
        WindowToolKit::parseClipboardTable();
        // Reached only if the parser returns normally; without this line a missing exception would
        // pass unnoticed.
        FAIL() << "no error";
    } catch (const ClipboardFormatError& error) {
        EXPECT_EQ(error.header(), QStringLiteral("Clipboard format error"));
        EXPECT_TRUE(error.message().contains(QStringLiteral("text/plain"))) << error.message().toStdString();
    }
}

TEST(ExtendedTimeEdit, ReadsDaysAndTime)
{
    TaveloExtendedTimeEdit edit;
    auto* days = edit.find<QSpinBox>(QStringLiteral("spinBox_days"));
    auto* time = edit.find<QTimeEdit>(QStringLiteral("timeEdit"));
    ASSERT_TRUE(days && time);
    // Seconds count the days as well: "1 day, 0:00:10" is 86400 + 10 = 86410. All cases run on the
    // same edit, so the last one, which names no day, also shows that the day box goes back from 1
    // to 0.
    const struct {
        const char* text;
        int days;
        const char* time;
        qint64 seconds;
    } cases[] = {
        { "2 days, 3:04:05", 2, "03:04:05", 2 * 86400 + 3 * 3600 + 4 * 60 + 5 },
        { "1 day, 0:00:10", 1, "00:00:10", 86410 },
        { "3:04:05", 0, "03:04:05", 3 * 3600 + 4 * 60 + 5 },
    };
    for (const auto& c : cases) {
        edit.set_time(QString::fromLatin1(c.text));
        EXPECT_EQ(days->value(), c.days) << c.text;
        EXPECT_EQ(time->time().toString(QStringLiteral("HH:mm:ss")), QString::fromLatin1(c.time)) << c.text;
        EXPECT_EQ(edit.get_time(), c.seconds) << c.text;
    }
}

TEST(ExtendedDateTimeEdit, ReadsTheTextForm)
{
    TaveloExtendedDateTimeEdit edit;
    edit.set_time(QStringLiteral("2024-02-01 10:20:30"));
    // Both sides are local times. In the check below, 1706745600 is midnight UTC on 1 February
    // 2024; 10:20:30 adds 37230 seconds and the zone takes off 3600, which makes 1706779230.
    EXPECT_EQ(edit.get_time(), QDateTime(QDate(2024, 2, 1), QTime(10, 20, 30)));
    // Local time: the test zone is one hour ahead of UTC in winter.
    EXPECT_EQ(edit.get_time().toSecsSinceEpoch(), 1706745600 + 10 * 3600 + 20 * 60 + 30 - 3600);
}

TEST(Actions, FailuresNeverEscape)
{
    QStringList alerts;
    ExeceptionWithMessageBox::set_alert_handler(
        [&](const ExeceptionWithMessageBox& error) { alerts << error.header(); });
    // An action that does not throw returns true and raises no alert.
    EXPECT_TRUE(WindowToolKit::run_action([] {}));
    // A paste from a clipboard without text shows the clipboard box.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/png"), "x");
    QApplication::clipboard()->setMimeData(mime);
    EXPECT_FALSE(WindowToolKit::run_action([] { WindowToolKit::parseClipboardTable(); }));
    EXPECT_EQ(alerts, QStringList { QStringLiteral("Clipboard format error") });
    // Any other error is said in the status bar of the window acted in.
    QMainWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    // Activation goes through the window system and takes time. The action is not told which
    // window to use, so it must not run before this one is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(WindowToolKit::run_action([] { throw std::invalid_argument("bad value"); }));
    // Still the one alert from the clipboard: the plain exception did not reach the handler.
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Not done: bad value"));
    // The handler refers to the local list of alerts, so it must not stay installed once the test
    // is over.
    ExeceptionWithMessageBox::set_alert_handler(nullptr);
}

}
