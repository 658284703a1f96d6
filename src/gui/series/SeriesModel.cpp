/*
 * Does the work of a series table that does not depend on the type of its rows: turning the
 * selection into row numbers, filling the clipboard and telling what a paste left out.
 * paste_at_selection() parses the clipboard and hands it to the virtual paste(); the version in
 * SeriesModelOf reports first and inserts afterwards. A PasteSkips carries the rejected lines from
 * the reading of the text to report_paste().
 */
#include "gui/series/SeriesModel.h"

#include "core/tools/DecimalText.h"
#include "core/tools/TableText.h"
#include "gui/framework/Refusal.h"
#include "gui/framework/WindowToolKit.h"

#include <QCoreApplication>

#include <QItemSelectionModel>
#include <QTableView>

SeriesModel::SeriesModel(QTableView* view, const OrderedTexts& headers, QUndoStack* undo,
    std::shared_ptr<const TaveloTranslate> trad, QObject* parent)
    : TaveloTableModel(view, headers, headers.keys(), {}, std::move(trad), undo, QVariant(),
        { QStringLiteral("rows_selection") }, parent)
{
}

QVector<int> SeriesModel::selected_rows() const
{
    QVector<int> rows;
    // A view has no selection model until a model is set on it; that counts as no selection.
    if (!_table_view->selectionModel())
        return rows;
    for (const QModelIndex& index : _table_view->selectionModel()->selectedRows())
        rows << index.row();
    // The selection comes in no set order, and first_selected_row() takes the front as the topmost
    // row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int SeriesModel::first_selected_row() const
{
    const QVector<int> rows = selected_rows();
    return rows.isEmpty() ? 0 : rows.first();
}

int SeriesModel::paste_at_selection() { return paste(first_selected_row(), WindowToolKit::parseClipboardTable()); }

void SeriesModel::copy_rows(const QStringList& keys, const QVector<QVariantList>& rows) const
{
    // The keys go in as a line of their own, which pasted_lines() takes for a header again unless
    // one of them reads as a number.
    QVector<QVariantList> table { QVariantList(keys.begin(), keys.end()) };
    table += rows;
    WindowToolKit::copyTableIntoClipboard(table);
}

void PasteSkips::add(int line, const QStringList& cells, const QString& reason)
{
    // Each line is counted, but only the first is kept as text, so later calls stop here.
    if (count++ > 0)
        return;
    // A NUL or a control character would cut the status bar's text short.
    QString shown = cells.join(QLatin1Char(' ')).left(60);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QChar(0xFFFD);
    // One arg() call with all three texts: chained calls would replace a "%2" or "%3" that happens
    // to stand in the pasted cells.
    first = QCoreApplication::translate("Series", "line %1 “%2”: %3").arg(QString::number(line), shown, reason);
}

PastedLines pasted_lines(const ParsedTable& table, PasteSkips& skipped)
{
    QVector<QStringList> all;
    all.reserve(table.rows.size() + 1);
    // The parser's header goes back on top, so that it is judged below like any first line and i +
    // 1 counts it.
    if (!table.header.isEmpty())
        all << table.header;
    all += table.rows;
    const auto blank = [](const QStringList& cells) {
        return std::all_of(cells.begin(), cells.end(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
    };
    PastedLines lines;
    lines.records.reserve(all.size());
    for (int i = 0; i < all.size(); ++i) {
        const QStringList& cells = all[i];
        // Blank lines (a spreadsheet's trailing ones) are no rows at all.
        if (blank(cells))
            continue;
        // One number is enough to make the first line data: "x", "z" is a header, while "x", "3.5"
        // is record 1.
        const bool header = i == 0
            && std::none_of(cells.begin(), cells.end(), [](const QString& cell) { return read_decimal(cell); });
        if (header)
            lines.header = cells;
        else
            lines.records.push_back({ i + 1, cells });
    }
    // A line of text with nothing under it heads nothing: it is a line that
    // could not be read.
    if (lines.records.isEmpty() && !lines.header.isEmpty())
        skipped.add(1, lines.header, QCoreApplication::translate("Series", "no numbers"));
    return lines;
}

void SeriesModel::report_paste(int taken, const PasteSkips& skipped) const
{
    // A paste that took rows and skipped nothing is not remarked on.
    if (!skipped.count) {
        if (!taken)
            show_refusal(
                _table_view, QCoreApplication::translate("Series", "Nothing pasted: the clipboard holds no rows"));
        return;
    }
    const QString message = taken
        ? QCoreApplication::translate("Series", "Rows pasted: %1; lines skipped: %2 (the first, %3)")
              .arg(QString::number(taken), QString::number(skipped.count), skipped.first)
        : QCoreApplication::translate("Series", "Nothing pasted; lines that could not be read: %1 (the first, %2)")
              .arg(QString::number(skipped.count), skipped.first);
    show_refusal(_table_view, message);
}
