#pragma once

#include "core/model/reservoir/Reservoir.h"
#include "core/model/tools/ValueTable.h"
#include "gui/framework/table/Commands.h"
#include "gui/framework/table/TaveloTableModel.h"
#include "gui/series/SeriesCommands.h"

#include <QUndoStack>
#include <QVector>
#include <algorithm>
#include <memory>
#include <vector>

struct ParsedTable;

// The lines of a paste that could not become rows: how many, and the first
// one with its reason, for the word the window says about them.
struct PasteSkips {
    int count = 0;
    QString first;
    // `line` counts from 1 in the clipboard, its header line included.
    void add(int line, const QStringList& cells, const QString& reason);
};

// The rows of a paste that go in, and the lines that do not.
template <class Row> struct Pasted {
    std::vector<Row> rows;
    PasteSkips skipped;
};

// A paste's header and the records that are data, each with its line in the
// clipboard. The first line is a header when none of its cells is a number,
// whatever they say and whatever the parser guessed; a header alone is
// counted in `skipped`.
struct PastedLines {
    QStringList header;
    QVector<std::pair<int, QStringList>> records;
};
PastedLines pasted_lines(const ParsedTable& table, PasteSkips& skipped);

// The two columns of one value series, as its edit window drives them.
class SeriesModel : public TaveloTableModel {
    Q_OBJECT
public:
    // Every column editable, whole rows selected.
    SeriesModel(QTableView* view, const OrderedTexts& headers, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QObject* parent);

    // Ascending.
    QVector<int> selected_rows() const;
    // Where an added or pasted row goes: the top without a selection.
    int first_selected_row() const;

    virtual void add(int row) = 0;
    virtual void delete_(const QVector<int>& rows) = 0;
    virtual void sort() = 0;
    // The column keys, then the selected rows' stored values.
    virtual void copy_selected_rows() const = 0;
    // The rows the series' paste rules take go in at `row` as one command;
    // the number inserted.
    virtual int paste(int row, const ParsedTable& table) = 0;
    // At the first selected row. Throws ClipboardFormatError for a
    // clipboard without text.
    int paste_at_selection();

protected:
    // The column keys and the rows' stored values, as the clipboard gets them.
    void copy_rows(const QStringList& keys, const QVector<QVariantList>& rows) const;
    // Says in the window how many rows a paste took and what it skipped.
    void report_paste(int taken, const PasteSkips& skipped) const;
};

namespace series {

inline void set_cell(ValueTable& table, int row, int column, const QVariant& value)
{
    if (column == 0)
        table.set_i_0(row, value);
    else
        table.set_i_1(row, value);
}

inline void set_cell(Reservoir& table, int row, int column, double value)
{
    if (column == 0)
        table.set_i_elevation(row, value);
    else
        table.set_i_surface(row, value);
}

// Ascending by column 0 alone: a stable sort keeps rows of equal keys in
// their order.
inline bool by_column_0(const ValueTable::Row& a, const ValueTable::Row& b)
{
    return a.first.toDouble() < b.first.toDouble();
}

template <class Row> const typename Row::first_type& cell(const Row& row, int column)
{
    return column == 0 ? row.first : row.second;
}

}

// The rows of a `Table` (ValueTable, Reservoir) with their undo commands;
// a family says how its cells show, convert and paste.
template <class Table> class SeriesModelOf : public SeriesModel {
public:
    using Row = typename Table::Row;
    using Cell = typename Row::first_type;

    SeriesModelOf(std::shared_ptr<Table> table, const OrderedTexts& headers, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QObject* parent)
        : SeriesModel(view, headers, undo, std::move(trad), parent)
        , _table(std::move(table))
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : _table->len();
    }

    // Centred.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || index.column() > 1)
            return QVariant();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return display(index.column(), series::cell(_table->get_i(index.row()), index.column()));
    }

    // A text the column cannot take is logged and leaves the cell as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount() || index.column() > 1)
            return false;
        return push_edit(index, [&]() -> std::unique_ptr<QUndoCommand> {
            const std::shared_ptr<Table> table = _table;
            const int row = index.row();
            const int column = index.column();
            return SetCommand<Cell>::make([table, row, column] { return series::cell(table->get_i(row), column); },
                [table, row, column](const Cell& v) { series::set_cell(*table, row, column, v); },
                convert(column, value));
        });
    }

    void add(int row) override
    {
        row = std::clamp(row, 0, rowCount());
        beginInsertRows(QModelIndex(), row, row);
        _undo->push(new series::AddRowCommand<Table>(_table, row));
        endInsertRows();
    }

    void delete_(const QVector<int>& rows) override
    {
        if (rows.isEmpty())
            return;
        beginResetModel();
        _undo->push(new series::DelRowsCommand<Table>(_table, rows));
        endResetModel();
    }

    void sort() override
    {
        emit layoutAboutToBeChanged();
        _undo->push(new series::SortRowsCommand<Table>(_table, false, sort_order()));
        emit layoutChanged();
    }

    void copy_selected_rows() const override
    {
        QVector<QVariantList> rows;
        for (int row : selected_rows()) {
            const Row& values = _table->get_i(row);
            rows << QVariantList { values.first, values.second };
        }
        copy_rows(copied_keys(), rows);
    }

    int paste(int row, const ParsedTable& table) override
    {
        Pasted<Row> result = pasted(table);
        report_paste(int(result.rows.size()), result.skipped);
        std::vector<Row>& rows = result.rows;
        if (rows.empty())
            return 0;
        const int count = int(rows.size());
        row = std::clamp(row, 0, rowCount());
        beginInsertRows(QModelIndex(), row, row + count - 1);
        _undo->push(new series::PasteRowsCommand<Table>(_table, row, std::move(rows)));
        endInsertRows();
        return count;
    }

protected:
    // The text of a stored value of `column`.
    virtual QString display(int column, const Cell& value) const = 0;
    // A typed value for `column`; throws std::invalid_argument for a text
    // the column cannot take.
    virtual Cell convert(int column, const QVariant& value) const = 0;
    // The rows of a pasted table that go in, in order, and the lines skipped.
    virtual Pasted<Row> pasted(const ParsedTable& table) const = 0;
    // Without an order, the table's own.
    virtual typename Table::Less sort_order() const { return {}; }
    virtual QStringList copied_keys() const { return _headers; }

    std::shared_ptr<Table> _table;
};
