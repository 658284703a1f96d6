/*
 * Drives the window that edits the time and discharge series of a lateral contribution. open()
 * puts a contribution with given rows into the study and builds a window on it; the tests then
 * type into cells, paste, copy, sort and undo, and compare the stored rows, the undo stack and the
 * plotted points. Times are stored as whole seconds, whether they are typed as durations or as
 * local dates. Text that cannot be converted must leave the data alone, and a paste reports the
 * lines it skipped in the status bar.
 */
#include "core/tools/TableText.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotLines.h"
#include "gui/lateral_contribution/EditLateralContributionWindow.h"
#include "gui/lateral_contribution/LateralContributionFixture.h"
#include "gui/lateral_contribution/ContributionPlot.h"
#include "gui/lateral_contribution/SeriesTableModel.h"
#include "support/LogOf.h"

#include <QApplication>
#include <QClipboard>
#include <QStatusBar>
#include <QDateTime>
#include <QMimeData>
#include <QUndoStack>

namespace {

using Rows = std::vector<ValueTable::Row>;

struct EditWindow : LateralStudy {
    LateralContributionPtr lc;
    std::unique_ptr<EditLateralContributionWindow> window;
    SeriesTableModel* model = nullptr;
    QTableView* view = nullptr;

    // Must come first in a test, since the window, model and view are null until then. It may be
    // called again: the new window replaces the old one, and the model and view pointers are taken
    // afresh. The rows go in before the window exists, so the undo stack starts empty.
    void open(const QString& code, const Rows& rows = {})
    {
        lc = LateralContribution::make(code, std::nullopt, QString(), study->status());
        list()->insert(QStringLiteral("liquid"), 0, lc);
        lc->insert_rows(0, rows);
        window = std::make_unique<EditLateralContributionWindow>(lc, study.get());
        model = window->table_model();
        view = window->findChild<QTableView*>(QStringLiteral("tableView"));
    }

    static void clip(const QString& text) { QApplication::clipboard()->setText(text); }
    static void clip_bytes(const QByteArray& bytes)
    {
        // The clipboard takes ownership of the mime data. Raw bytes let a test offer content that
        // a QString could not carry unchanged.
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("text/plain"), bytes);
        QApplication::clipboard()->setMimeData(mime);
    }
    QString cell(int row, int column) const { return model->index(row, column).data().toString(); }
    int plotted() const
    {
        // The plot may have no line yet, which counts as zero points.
        PolylineSet* line = window->plot()->line();
        return line ? line->point_count() : 0;
    }
    static qint64 local(int y, int m, int d, int h, int min)
    {
        // Built in local time, as the window reads dates, so the expected seconds hold in whatever
        // time zone the test runs.
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime).toSecsSinceEpoch();
    }
};

TEST_F(EditWindow, TitleHeadersDurationsAndTypedTimes)
{
    // 90061 s is 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second, hence
    // 001:01:01:01.
    open(QStringLiteral("LC"), { { qint64(90061), 12.5 } });
    lc->set_edge(upper);
    // The edge was set after the window opened, so the title has to be refreshed before it is
    // read.
    window->_update();
    EXPECT_EQ(window->windowTitle(),
        QStringLiteral("Edit lateral contribution - Rhone  - L%1 (%2) (Lateral contribution - Upper)")
            .arg(lc->id() + 1)
            .arg(lc->id()));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Time"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Discharge (m³/s)"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("001:01:01:01"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("12.5000"));
    EXPECT_EQ(window->plot()->canvas()->xAxis->label(), QStringLiteral("Time"));

    // Each text the column cannot take leaves the cell and the stack alone.
    const std::pair<int, const char*> refused[]
        = { { 0, "abc" }, { 0, "1:2" }, { 1, "nan" }, { 1, "1e999" }, { 1, "inf" }, { 1, "" }, { 0, "99/99/2024" } };
    for (const auto& [column, text] : refused) {
        model->setData(model->index(0, column), QString::fromLatin1(text));
        EXPECT_EQ(lc->get_i(0), (ValueTable::Row { qint64(90061), 12.5 })) << text;
    }
    EXPECT_EQ(window->undo_stack()->count(), 0);

    model->setData(model->index(0, 0), QStringLiteral("2:00:00"));
    EXPECT_EQ(lc->get_i(0).first, QVariant(qint64(7200)));
    model->setData(model->index(0, 1), QStringLiteral("9,5"));
    EXPECT_EQ(lc->get_i(0).second, QVariant(9.5));
    // Takes back the 9.5 only. The date typed next is then undone, and after it the 2:00:00, which
    // leads back to 90061.
    window->_undo();
    model->setData(model->index(0, 0), QStringLiteral("31/12/2024 23:30"));
    EXPECT_EQ(lc->get_i(0).first.toLongLong(), local(2024, 12, 31, 23, 30));
    window->_undo();
    window->_undo();
    EXPECT_EQ(lc->get_i(0).first, QVariant(qint64(90061)));
}

TEST_F(EditWindow, AStudyOfDatesShowsLocalDates)
{
    // Set before open(), so that the window finds a study of dates when it is built.
    study->use_date(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    open(QStringLiteral("RA"), { { qint64(local(2024, 3, 1, 6, 0)), 1.0 } });
    EXPECT_EQ(cell(0, 0), QStringLiteral("2024-03-01 06:00:00"));
    // Writing a cell's own edit value back changes nothing, so no command may be pushed.
    model->setData(model->index(0, 0), model->index(0, 0).data(Qt::EditRole));
    EXPECT_EQ(window->undo_stack()->count(), 0);
}

TEST_F(EditWindow, PasteUndoRemovesThePastedRowsByPosition)
{
    open(QStringLiteral("LC"), { { qint64(0), 1.0 }, { qint64(60), 2.0 } });
    // A row equal to row 0 goes in at row 1: undo must leave row 0.
    select_rows(view, { 1 });
    // The first line is a header and gives no row; 1,0 uses a decimal comma and is read as 1.0.
    clip(QStringLiteral("time\tdischarge\r\n0\t1,0\r\n"));
    window->_paste();
    EXPECT_EQ(lc->data(), (Rows { { qint64(0), 1.0 }, { qint64(0), 1.0 }, { qint64(60), 2.0 } }));
    EXPECT_EQ(plotted(), 3);
    window->_undo();
    EXPECT_EQ(lc->data(), (Rows { { qint64(0), 1.0 }, { qint64(60), 2.0 } }));
    EXPECT_EQ(plotted(), 2);
    window->_redo();
    EXPECT_EQ(lc->len(), 3);
}

TEST_F(EditWindow, HydrographsFromASpreadsheetPasteWithOrWithoutHeader)
{
    const qint64 t0 = local(2024, 1, 15, 0, 0);
    // Durations are read with or without days: 000:06:00:00 is 6 × 3600 = 21600 s, and 1:30:00 is
    // 3600 + 1800 = 5400 s.
    const std::pair<const char*, Rows> cases[] = {
        { "Date\tDébit (m3/s)\r\n15/01/2024 00:00\t12,5\r\n15/01/2024 01:00\t20\r\n",
            { { t0, 12.5 }, { t0 + 3600, 20.0 } } },
        { "2024-01-15 00:00:00\t12.5\n2024-01-15 01:00:00\t20\n", { { t0, 12.5 }, { t0 + 3600, 20.0 } } },
        { "Temps\tQ\n000:00:00:00\t3\n000:06:00:00\t4.5\n", { { qint64(0), 3.0 }, { qint64(21600), 4.5 } } },
        { "0:00:00\t3\n1:30:00\t4\n", { { qint64(0), 3.0 }, { qint64(5400), 4.0 } } },
        // Our own copy: keys as header, discharge first.
        { "discharge\ttime\n7.5\t120\n", { { qint64(120), 7.5 } } },
        // A header that does not name the discharge is read in order: its
        // second column is the discharge, never a zero in its place.
        { "time\tz\n120\t7.5\n", { { qint64(120), 7.5 } } },
    };
    for (const auto& [text, rows] : cases) {
        open(QStringLiteral("LC"));
        clip(QString::fromUtf8(text));
        window->_paste();
        EXPECT_EQ(lc->data(), rows) << text;
        // One paste is one command, however many rows it brings.
        EXPECT_EQ(window->undo_stack()->count(), 1) << text;
        EXPECT_EQ(plotted(), int(rows.size())) << text;
    }
}

// Pasted dates take a faster road than typed ones: both must give the same
// instants, on either side of the changes of the clock.
TEST_F(EditWindow, PastedDatesAreTheInstantsTheModelReads)
{
    // In Central European time 02:30 does not exist on 31 March 2024 and occurs twice on 27
    // October 2024. These are the times on which two ways of reading a date are most likely to
    // disagree.
    const QStringList iso { "2024-03-31 01:59:00", "2024-03-31 02:30:00", "2024-03-31 03:00:00", "2024-10-27 01:30:00",
        "2024-10-27 02:30:00", "2024-10-27 03:00:00", "2024-12-31 23:59:59", "2024-02-29 12:00" };
    QString text;
    // Writes each date twice, as ISO and then day first: 2024-03-31 01:59:00 also becomes
    // 31/03/2024 01:59:00. Row 2i therefore holds the ISO form and row 2i + 1 the other, and both
    // must equal the typed reading.
    for (const QString& date : iso)
        text += date + QStringLiteral("\t1\n") + date.mid(8, 2) + QLatin1Char('/') + date.mid(5, 2) + QLatin1Char('/')
            + date.left(4) + date.mid(10) + QStringLiteral("\t2\n");
    open(QStringLiteral("LC"));
    clip(text);
    window->_paste();
    ASSERT_EQ(lc->len(), 2 * iso.size());
    for (int i = 0; i < iso.size(); ++i) {
        const QVariant expected = to_time_value(iso[i]);
        EXPECT_EQ(lc->get_i(2 * i).first, expected) << iso[i].toStdString();
        EXPECT_EQ(lc->get_i(2 * i + 1).first, expected) << iso[i].toStdString();
    }
}

TEST_F(EditWindow, AnyClipboardPastesOnlyWhatConvertsAndSaysWhatItSkipped)
{
    // Every byte value; a NUL ends the text the clipboard gives.
    QByteArray binary;
    // 37 is odd, so the step runs through all 256 byte values before it repeats. The first NUL
    // comes at i = 83, since 83 × 37 + 1 = 3072 = 12 × 256, so there is some text before it.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 37 + 1) % 256));
    QString big;
    big.reserve(10 * 1024 * 1024 + 100);
    while (big.size() < 10 * 1024 * 1024)
        big += QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit; sed do eiusmod\n");
    // The one readable line comes last, so it is found only if the whole text is read.
    big += QStringLiteral("60\t2.5\n");

    struct Case {
        const char* name;
        QByteArray bytes;
        Rows rows;
        const char* said;
    };
    const Case cases[] = {
        { "binary", binary, {}, "could not be read: " },
        { "binary from a NUL", QByteArray(1, '\0') + binary, {}, "holds no rows" },
        { "one column", "10\n20\n30\n", {}, "could not be read: 3 (the first, line 1 “10”" },
        { "mixed separators", "0\t1.5\n60;2\n120 3\n180\t4\n", { { qint64(0), 1.5 }, { qint64(180), 4.0 } },
            "Rows pasted: 2; lines skipped: 2 (the first, line 2 “60;2”" },
        { "nan and overflow", "0\tnan\n60\t1e999\n120\t-inf\n180\t5\n", { { qint64(180), 5.0 } },
            "lines skipped: 3 (the first, line 1 " },
        { "empty", "", {}, "holds no rows" },
        { "10 MB of text", big.toUtf8(), { { qint64(60), 2.5 } }, "lines skipped: " },
    };
    for (const Case& c : cases) {
        open(QStringLiteral("LC"), { { qint64(0), 9.0 } });
        clip_bytes(c.bytes);
        window->_paste();
        Rows expected = c.rows;
        // Nothing is selected, so pasted rows go on top and the row that was there ends up last.
        expected.push_back({ qint64(0), 9.0 });
        EXPECT_EQ(lc->data(), expected) << c.name;
        // Said in the window, not only in the log.
        const QString said = window->statusBar()->currentMessage();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << c.name << said.left(400).toStdString();
        // A paste that yields no row leaves no empty command to undo.
        EXPECT_EQ(window->undo_stack()->count(), c.rows.empty() ? 0 : 1) << c.name;
    }
}

TEST_F(EditWindow, AddDeleteSortAndCopyKeepThePlotInStep)
{
    open(QStringLiteral("LC"), { { qint64(120), 3.0 }, { qint64(0), 1.0 }, { qint64(60), 2.0 } });
    EXPECT_EQ(plotted(), 3);
    select_rows(view, { 1 });
    // The new row takes index 1 and pushes the old row at time 0 down to 2. Deleting rows 0 and 2
    // then removes the rows with discharge 3 and 1 and keeps the new one.
    trigger(window.get(), "action_add");
    EXPECT_EQ(lc->get_i(1), (ValueTable::Row { qint64(0), 0.0 }));
    EXPECT_EQ(plotted(), 4);
    select_rows(view, { 0, 2 });
    trigger(window.get(), "action_del");
    EXPECT_EQ(lc->data(), (Rows { { qint64(0), 0.0 }, { qint64(60), 2.0 } }));
    EXPECT_EQ(plotted(), 2);
    // The two deleted rows were not neighbours, so undo has to put each back at its own index.
    window->_undo();
    EXPECT_EQ(lc->data(), (Rows { { qint64(120), 3.0 }, { qint64(0), 0.0 }, { qint64(0), 1.0 }, { qint64(60), 2.0 } }));
    trigger(window.get(), "action_sort");
    // Sorted by time; the two rows at time 0 stay in the order they had.
    EXPECT_EQ(lc->data(), (Rows { { qint64(0), 0.0 }, { qint64(0), 1.0 }, { qint64(60), 2.0 }, { qint64(120), 3.0 } }));
    window->_undo();
    EXPECT_EQ(lc->get_i(0), (ValueTable::Row { qint64(120), 3.0 }));

    model->setData(model->index(0, 1), QStringLiteral("8"));
    EXPECT_EQ(window->plot()->line()->points().first(), QPointF(120, 8));

    select_rows(view, { 0 });
    window->_copy();
    // The copy starts with the column keys, ends its lines with CR LF and writes the time as plain
    // seconds, a form that the paste can read back.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("time\tdischarge\r\n120\t8.0\r\n"));
}

}
