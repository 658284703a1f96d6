/*
 * Checks the window that edits the values of one boundary condition, with its table, plot, undo
 * stack, clipboard and status bar. open() puts a condition of a given type into the river's list,
 * fills in its rows and shows a new window on it. The tests then type through the table model,
 * trigger actions or paste, and compare three things: the rows the condition stores, the text the
 * cells show and the points the plot draws. Typed and pasted times are stored as whole seconds
 * whatever their notation, so the expected rows give them as qint64.
 */
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/tools/TimeTools.h"
#include "gui/boundary_condition/EditBoundaryConditionWindow.h"
#include "gui/boundary_condition/ValueTableModel.h"
#include "gui/boundary_condition/ValueTablePlot.h"
#include "gui/boundary_condition/WD50Sigma.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/reservoir/ReservoirFixture.h"
#include "support/LogOf.h"

#include <QLocale>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QStatusBar>
#include <QUndoStack>
#include <algorithm>
#include <cmath>

using namespace boundary_condition;

namespace {

using Row = ValueTable::Row;
using Rows = std::vector<Row>;

struct EditBC : ReservoirStudy {
    // Shared with the river's list, so the tests read the stored rows here without going through
    // the window.
    BoundaryConditionPtr condition;
    std::unique_ptr<EditBoundaryConditionWindow> window;
    // Null until open(), which sets it again for each new window.
    ValueTableModel* model = nullptr;

    // The rows go straight into the condition before the window exists, so they are no commands
    // and the undo stack starts empty.
    void open(const char* code, const Rows& rows = {})
    {
        condition = BoundaryCondition::make(QString::fromLatin1(code), std::nullopt, QString(), study->status());
        // Comparing with a QLatin1String compares the text; two char pointers would compare
        // addresses. SL goes to the solid tab and any other code to the liquid one.
        river()->boundary_condition()->insert(code == QLatin1String("SL") ? QStringLiteral("solid") : QStringLiteral("liquid"), 0, condition);
        for (const Row& row : rows)
            condition->insert(condition->len(), row);
        window = std::make_unique<EditBoundaryConditionWindow>(condition, study.get());
        model = window->table_model();
        window->show();
    }

    QTableView* view() const { return model->table_view(); }
    QString text(int row, int column) const { return model->index(row, column).data().toString(); }
    QUndoStack* stack() const { return window->undo_stack(); }

    // The line is a function of column 0: its points come sorted by key.
    static Rows sorted(Rows points)
    {
        // Equal times are ordered by value, so that two lists with the same points compare equal
        // although std::sort does not keep the order of ties.
        std::sort(points.begin(), points.end(), [](const Row& a, const Row& b) {
            return std::make_pair(a.first.toDouble(), a.second.toDouble())
                < std::make_pair(b.first.toDouble(), b.second.toDouble());
        });
        return points;
    }

    // A plot without a line gives no points, which equals as_points() of an empty table.
    Rows plotted() const
    {
        Rows points;
        if (QCPGraph* line = window->plot()->line())
            for (auto it = line->data()->constBegin(); it != line->data()->constEnd(); ++it)
                points.emplace_back(it->key, it->value);
        return sorted(points);
    }

    // The rows as the plot holds them: doubles, sorted.
    static Rows as_points(const Rows& rows)
    {
        Rows points;
        for (const Row& row : rows)
            points.emplace_back(row.first.toDouble(), row.second.toDouble());
        return sorted(points);
    }

    // Another mime type lets a test offer a clipboard that holds no text.
    void paste_text(const QByteArray& text, const char* mime = "text/plain")
    {
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(mime), text);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
        window->_paste();
    }
};

TEST_F(EditBC, TimesShowAsDurationsAndValuesWithFourDecimals)
{
    // 90061 s is 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second, shown with
    // three digits for the days.
    open("TD", { { qint64(90061), 12.5 } });
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Time"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Discharge (m³/s)"));
    EXPECT_EQ(text(0, 0), QStringLiteral("001:01:01:01"));
    EXPECT_EQ(text(0, 1), QStringLiteral("12.5000"));
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(window->plot()->canvas()->xAxis->label(), QStringLiteral("Time"));
    // The ticks are durations too.
    window->plot()->canvas()->replot(QCustomPlot::rpImmediateRefresh);
    // The labels are made while the plot is drawn, which is why an immediate replot comes first.
    const QVector<QString> ticks = window->plot()->canvas()->xAxis->tickVectorLabels();
    // Without this check an axis with no ticks would pass the loop below untested.
    ASSERT_FALSE(ticks.isEmpty());
    for (const QString& tick : ticks)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{3}:\\d{2}:\\d{2}:\\d{2}$")).match(tick).hasMatch())
            << tick.toStdString();
}

TEST_F(EditBC, InADateStudyTimesShowAsLocalDates)
{
    // The switch to dates comes before open(), so the window is built on a study that already uses
    // them.
    study->use_date(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    const double midnight = date_iso_to_timestamp(QStringLiteral("2024-03-05"));
    // 3661 s after midnight is 01:01:01.
    open("TD", { { midnight + 3661, 1.0 } });
    EXPECT_EQ(text(0, 0), QStringLiteral("2024-03-05 01:01:01"));
    // Read as day, month and two-digit year: 6 March 2024, one day after the 5th, hence 86400 s
    // more and no time of day.
    model->setData(model->index(0, 0), QStringLiteral("06/03/24"));
    EXPECT_EQ(condition->get_i(0).first.toDouble(), midnight + 86400);
}

TEST_F(EditBC, EditsConvertWithTheColumnOrLeaveTheCell)
{
    open("TD", { { qint64(0), 1.0 } });
    // Times may be typed as hours, minutes and seconds, with days in front, or as plain seconds:
    // 2:00:00 is 2 × 3600 = 7200, 001:00:00:00 is 86400, and 3601.5 is rounded to 3602.
    const struct {
        int column;
        const char* typed;
        QVariant stored; // invalid: refused
    } cases[] = {
        { 0, "2:00:00", qint64(7200) },
        { 0, "001:00:00:00", qint64(86400) },
        { 0, "3601.5", qint64(3602) },
        { 0, "42", qint64(42) },
        { 0, "noon", QVariant() },
        { 0, "", QVariant() },
        // Either decimal mark, whatever the locale; never a thousands one.
        { 1, "1,5", 1.5 },
        { 0, "3601,5", qint64(3602) },
        { 1, "1.234,5", QVariant() },
        { 1, "1,234.5", QVariant() },
        { 1, " 2.25 ", 2.25 },
        { 1, "nan", QVariant() },
        { 1, "1e999", QVariant() },
        { 1, "inf", QVariant() },
    };
    for (const auto& c : cases) {
        // The cases run one after the other on the same row, so a refusal is checked against what
        // the previous case left, not against the opening row.
        const Row before = condition->get_i(0);
        const int commands = stack()->count();
        model->setData(model->index(0, c.column), QString::fromLatin1(c.typed));
        const QVariant now = c.column == 0 ? condition->get_i(0).first : condition->get_i(0).second;
        if (c.stored.isValid()) {
            EXPECT_EQ(now, c.stored) << c.typed;
            EXPECT_EQ(stack()->count(), commands + 1) << c.typed;
            // A refusal of an earlier edit would seem to be about this one.
            EXPECT_EQ(window->statusBar()->currentMessage(), QString()) << c.typed;
        } else {
            EXPECT_EQ(condition->get_i(0), before) << c.typed;
            EXPECT_EQ(stack()->count(), commands) << c.typed;
            // The refusal is said where the user looks.
            EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(QStringLiteral("Not changed: ")))
                << c.typed << " " << window->statusBar()->currentMessage().toStdString();
        }
    }
    // Under a French locale the point is still a decimal point.
    const QLocale before = QLocale();
    // The default locale belongs to the whole process, so it is put back right after the two edits
    // and before the check of the second.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    model->setData(model->index(0, 1), QStringLiteral("12.75"));
    EXPECT_EQ(condition->get_i(0).second, QVariant(12.75));
    model->setData(model->index(0, 1), QStringLiteral("12,5"));
    QLocale::setDefault(before);
    EXPECT_EQ(condition->get_i(0).second, QVariant(12.5));
    // The value column went 1.5, 2.25, 12.75, 12.5, and the refused texts in between pushed
    // nothing, so three undos walk back through exactly these values.
    for (const double previous : { 12.75, 2.25, 1.5 }) {
        window->_undo();
        EXPECT_EQ(condition->get_i(0).second, QVariant(previous));
    }
    EXPECT_EQ(plotted(), as_points(condition->data()));
    // The six commands left are edits of both columns mixed; undoing them all must give back the
    // row the window opened with.
    while (stack()->canUndo())
        window->_undo();
    EXPECT_EQ(condition->get_i(0), (Row { qint64(0), 1.0 }));
    EXPECT_EQ(plotted(), as_points(condition->data()));
}

TEST_F(EditBC, AddDeleteAndSortAreUndoneAndThePlotFollows)
{
    open("TZ");
    // An empty table draws no line at all, rather than a line without points.
    EXPECT_EQ(window->plot()->canvas()->plottableCount(), 0);
    trigger(window.get(), "action_add");
    // A row added to an empty table starts at time 0 with value 0.
    EXPECT_EQ(condition->data(), (Rows { { qint64(0), 0.0 } }));
    EXPECT_EQ(plotted(), (Rows { { 0.0, 0.0 } }));
    model->setData(model->index(0, 0), QStringLiteral("7200"));
    model->setData(model->index(0, 1), QStringLiteral("3"));
    trigger(window.get(), "action_add"); // no selection: row 0
    model->setData(model->index(0, 1), QStringLiteral("5"));
    // A new row goes in at the selected one and pushes it down: the row (7200, 3) moves from row 1
    // to row 2.
    select_rows(view(), { 1 });
    trigger(window.get(), "action_add");
    const Rows before { { qint64(0), 5.0 }, { qint64(0), 0.0 }, { qint64(7200), 3.0 } };
    EXPECT_EQ(condition->data(), before);

    trigger(window.get(), "action_sort"); // stable on equal times
    EXPECT_EQ(condition->data(), before);
    // The selection is neither adjacent nor in ascending order, so the deletion must not let the
    // removal of one row shift the index of the other. Row 1 is what remains.
    select_rows(view(), { 2, 0 });
    trigger(window.get(), "action_del");
    EXPECT_EQ(condition->data(), (Rows { { qint64(0), 0.0 } }));
    EXPECT_EQ(plotted(), as_points(condition->data()));
    // Both deleted rows return with one undo, each at its old place.
    window->_undo();
    EXPECT_EQ(condition->data(), before);
    EXPECT_EQ(plotted(), as_points(before));
}

// A header that does not name both columns of the series pasted into is
// skipped and the columns read in order: the level series takes the copied
// values, never zeros for the column the header did not name.
TEST_F(EditBC, CopiedRowsPasteIntoAnotherTypeInTheirOrder)
{
    open("TD", { { qint64(0), 5.0 }, { qint64(3600), 7.5 } });
    select_rows(view(), { 0, 1 });
    window->_copy();
    // The copy holds raw seconds and the columns' internal names, not the durations and labels
    // shown in the table.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("time\tdischarge\r\n0\t5.0\r\n3600\t7.5\r\n"));
    // Closes the first window; the copied text stays on the clipboard for the next one.
    window.reset();

    open("TZ", { { qint64(100), 1.0 } });
    select_rows(view(), { 0 });
    window->_paste();
    // The pasted rows go in before the selected row, keep their order and are not sorted in among
    // the existing times.
    EXPECT_EQ(condition->data(), (Rows { { qint64(0), 5.0 }, { qint64(3600), 7.5 }, { qint64(100), 1.0 } }));
    // The whole paste is one command, so one undo removes both rows.
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_EQ(plotted(), as_points(condition->data()));
    window->_undo();
    EXPECT_EQ(condition->data(), (Rows { { qint64(100), 1.0 } }));
    EXPECT_EQ(plotted(), as_points(condition->data()));
}

TEST_F(EditBC, ASpreadsheetHydrographPastesWithOrWithoutHeader)
{
    // Times may be durations or seconds, so 01:00:00 gives 3600, and a semicolon separates columns
    // as well as a tab does.
    const struct {
        const char* text;
        Rows rows;
    } cases[] = {
        // Our labels as header, a decimal comma, durations.
        { "Time\tDischarge (m³/s)\n00:00:00\t1,5\n01:00:00\t2,25\n",
            { { qint64(0), 1.5 }, { qint64(3600), 2.25 } } },
        { "0\t1.5\n3600\t2\n", { { qint64(0), 1.5 }, { qint64(3600), 2.0 } } },
        // A single row is no header.
        { "7200\t4\n", { { qint64(7200), 4.0 } } },
        // A header naming none of the columns, or only one, is read positionally.
        { "t\tQ\n60\t1\n", { { qint64(60), 1.0 } } },
        { "time\tQ (m3/s)\n60\t1\n120\t2\n", { { qint64(60), 1.0 }, { qint64(120), 2.0 } } },
        { "t;Q\r\n60;1\r\n120;3\r\n", { { qint64(60), 1.0 }, { qint64(120), 3.0 } } },
    };
    open("TD");
    for (const auto& c : cases) {
        // Empties the table directly on the condition, so no command is pushed. For the first case
        // it is empty already: the test relies on delete_i ignoring rows that do not exist.
        condition->delete_i({ 0, 1, 2 });
        paste_text(QByteArray(c.text));
        EXPECT_EQ(condition->data(), c.rows) << c.text;
    }
}

TEST_F(EditBC, ABadClipboardPastesOnlyWhatConvertsAndSaysWhatItSkipped)
{
    // Each line is 10000 + 1 + 500 + 1 = 10502 bytes, so the loop stops after 999 lines, just
    // above 10 MiB. The first counts as a header, which leaves 998 lines to skip.
    QByteArray big;
    while (big.size() < 10 * 1024 * 1024)
        big += QByteArray(10000, 'x') + "\t" + QByteArray(500, ';') + "\n";
    // The arrays that hold a NUL byte are given their length, because construction from a plain C
    // string would stop at that byte.
    const struct {
        QByteArray text;
        const char* mime;
        Rows rows;
        int skipped;
    } cases[] = {
        // Text ends at a NUL byte.
        { QByteArray("\x00\xff\xfe\x01\x02\t\x80\n", 8), "text/plain", {}, 0 },
        { QByteArray("\xff\xfe\x01\x02\t\x80\x00\x99\n5\t6\n", 13), "text/plain", {}, 1 },
        { QByteArray("\x00\x01", 2), "application/octet-stream", {}, 0 },
        // Single cells, a first line of numbers included: no header.
        { "1\n2\n3\n", "text/plain", {}, 3 },
        { "0\t1\n60;2\n120\t3,5\n", "text/plain", { { qint64(0), 1.0 }, { qint64(120), 3.5 } }, 1 },
        { "0\tnan\n60\t1e999\n120\t3\n180\tinf\n", "text/plain", { { qint64(120), 3.0 } }, 3 },
        { "0\t1\n\n\n60\t2\n", "text/plain", { { qint64(0), 1.0 }, { qint64(60), 2.0 } }, 0 },
        // A thousands separator is no decimal mark to guess.
        { "0\t1.234,5\n60\t2\n", "text/plain", { { qint64(60), 2.0 } }, 1 },
        // Its first line of text is a header.
        { big, "text/plain", {}, int(big.count('\n')) - 1 },
    };
    open("TD");
    for (const auto& c : cases) {
        condition->delete_i({ 0, 1, 2, 3 });
        // Clears the message of the previous case, so that what is read below was said about this
        // paste.
        window->statusBar()->clearMessage();
        const int commands = stack()->count();
        paste_text(c.text, c.mime);
        // Prints only the start of the text on failure, since the last case is over 10 MiB.
        EXPECT_EQ(condition->data(), c.rows) << c.text.left(40).toStdString();
        // A paste that reads no row must not leave an empty step in the undo history.
        EXPECT_EQ(stack()->count(), commands + (c.rows.empty() ? 0 : 1));
        // The count is said in the window, where the user looks.
        const QString said = window->statusBar()->currentMessage();
        if (c.skipped) {
            // The wording differs when nothing at all could be read. The space after the number
            // keeps an expected 1 from matching a message that says 12.
            const QString count = c.rows.empty() ? QStringLiteral("could not be read: %1 ").arg(c.skipped)
                                                 : QStringLiteral("lines skipped: %1 ").arg(c.skipped);
            EXPECT_TRUE(said.contains(count)) << said.left(300).toStdString();
        } else {
            EXPECT_FALSE(said.contains(QStringLiteral("skipped"))) << said.left(300).toStdString();
        }
    }
}

TEST_F(EditBC, ASolidConditionEditsItsD50AndSigmaWithUndo)
{
    open("SL");
    WD50Sigma* widget = window->d50_sigma();
    ASSERT_NE(widget, nullptr);
    EXPECT_DOUBLE_EQ(widget->d50_box()->value(), 0.002);
    EXPECT_DOUBLE_EQ(widget->sigma_box()->value(), 1.0);
    // The cast is valid because the code SL makes a Solid.
    const auto solid = std::static_pointer_cast<Solid>(condition);

    // Setting a box's value emits its change signal as typing does, and each of the two changes
    // becomes a command of its own.
    widget->d50_box()->setValue(0.005);
    widget->sigma_box()->setValue(2.5);
    EXPECT_DOUBLE_EQ(solid->d50(), 0.005);
    EXPECT_DOUBLE_EQ(solid->sigma(), 2.5);
    EXPECT_EQ(stack()->count(), 2);
    window->_undo();
    window->_undo();
    EXPECT_DOUBLE_EQ(solid->d50(), 0.002);
    EXPECT_DOUBLE_EQ(widget->d50_box()->value(), 0.002);
    EXPECT_DOUBLE_EQ(widget->sigma_box()->value(), 1.0);
    // Showing the undone values pushed nothing.
    EXPECT_EQ(stack()->index(), 0);
    // This works only if refreshing the boxes after undo pushed no command, since a push would
    // have dropped the undone ones.
    window->_redo();
    EXPECT_DOUBLE_EQ(widget->d50_box()->value(), 0.005);

    window.reset();
    open("TD");
    // The widget belongs to the solid type; for other conditions the accessor gives null and
    // callers must check it.
    EXPECT_EQ(window->d50_sigma(), nullptr);
}

}
