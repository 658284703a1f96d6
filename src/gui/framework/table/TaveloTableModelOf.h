#pragma once

#include "core/tools/Exceptions.h"
#include "gui/framework/WindowToolKit.h"
#include "gui/framework/table/Commands.h"
#include "gui/framework/table/TaveloTableModel.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QUndoStack>

// A table of the elements of one model list, edited only through undo
// commands. Columns show the elements' keyed fields; an editor overrides
// display() for its texts, make_set_command() for special fields and
// new_from_data() for paste.
template <class List> class TaveloTableModelOf : public TaveloTableModel {
public:
    using Ops = ListOps<List>;
    using Element = typename Ops::Element;

    // Columns without a conversion take the edited text as it is.
    TaveloTableModelOf(std::shared_ptr<List> data, QTableView* table_view, const OrderedTexts& table_headers,
        QStringList editable_headers, QMap<QString, Conversion> conversions, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad = nullptr, QMap<QString, QAbstractItemDelegate*> delegates = {},
        QVariant opt_data = QVariant(), QStringList options = { QStringLiteral("rows_selection") },
        QObject* parent = nullptr)
        : TaveloTableModel(table_view, table_headers, std::move(editable_headers), std::move(delegates),
            std::move(trad), undo, std::move(opt_data), std::move(options), parent)
        , _data(std::move(data))
        , _conversions(std::move(conversions))
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || !_lst ? 0 : Ops::size(*_lst);
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount())
            return QVariant();
        return display(element(index.row()), column_key(index.column()));
    }

    // An edit that cannot be applied is logged and leaves the cell as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
            return false;
        return push_edit(index, [&] { return make_set_command(index.row(), column_key(index.column()), value); });
    }

    Element element(int row) const { return Ops::get(*_lst, row); }
    std::shared_ptr<List> data_list() const { return _data; }

    void add(int row)
    {
        row = std::clamp(row, 0, rowCount());
        beginInsertRows(QModelIndex(), row, row);
        _undo->push(new AddCommand<List>(_lst, row));
        endInsertRows();
        update();
    }

    void delete_(const QVector<int>& rows)
    {
        if (rows.isEmpty())
            return;
        beginResetModel();
        _undo->push(new DelCommand<List>(_lst, rows));
        endResetModel();
    }

    void sort(bool reverse = false)
    {
        emit layoutAboutToBeChanged();
        _undo->push(new SortCommand<List>(_lst, reverse, sorter()));
        emit layoutChanged();
    }

    void move_up(int row)
    {
        if (row <= 0 || row >= rowCount())
            return;
        _undo->push(new MoveCommand<List>(_lst, MoveCommand<List>::Up, row));
        update();
    }

    void move_down(int row)
    {
        if (row < 0 || row >= rowCount() - 1)
            return;
        _undo->push(new MoveCommand<List>(_lst, MoveCommand<List>::Down, row));
        update();
    }

    // The selected rows of the view, each once, in ascending order. An undo
    // removes rows behind the view's back: the selection's stale indexes
    // (invalid, or past the end) are no rows.
    QVector<int> selected_rows() const
    {
        QVector<int> rows;
        if (!_table_view->selectionModel())
            return rows;
        for (const QModelIndex& index : _table_view->selectionModel()->selectedIndexes())
            if (index.isValid() && index.row() < rowCount() && !rows.contains(index.row()))
                rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The editors' copy: a header of the column keys, then the fields of
    // each selected row.
    void copy_selected_rows() const
    {
        QVector<QVariantList> table { QVariantList(_headers.begin(), _headers.end()) };
        for (int row : selected_rows()) {
            QVariantList values;
            for (const QString& key : _headers)
                values << Ops::field(element(row), key);
            table << values;
        }
        WindowToolKit::copyTableIntoClipboard(table);
    }

    // The editors' paste: the clipboard's rows go in at the first selected
    // row (the top without a selection). Throws ClipboardFormatError for a
    // clipboard without text, and the element constructor's error.
    void paste_at_selection()
    {
        const ParsedTable table = WindowToolKit::parseClipboardTable();
        const QVector<int> rows = selected_rows();
        paste(rows.isEmpty() ? 0 : rows.first(), table.header, table.rows);
    }

    // One command for all the pasted rows; a row that cannot become an
    // element stops the paste with nothing inserted.
    void paste(int row, const QStringList& header, const QVector<QStringList>& rows)
    {
        if (rows.isEmpty())
            return;
        QVector<Element> elements;
        for (const QStringList& texts : rows)
            elements << new_from_data(header, texts);
        row = std::clamp(row, 0, rowCount());
        beginInsertRows(QModelIndex(), row, row + elements.size() - 1);
        _undo->push(new PasteCommand<List>(_lst, row, elements));
        endInsertRows();
        update();
    }

protected:
    void _setup_lst() override { _lst = _data; }

    virtual QVariant display(const Element& element, const QString& key) const { return Ops::field(element, key); }

    virtual std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value)
    {
        const Conversion convert = _conversions.value(key, &to_text);
        return make_field_set_command<List>(element(row), key, value, convert);
    }

    // The editor's constructor of an element from pasted texts.
    virtual Element new_from_data(const QStringList& header, const QStringList& row)
    {
        Q_UNUSED(header);
        Q_UNUSED(row);
        throw NotImplementedMethodeError::of(*this, QStringLiteral("new_from_data"));
    }

    // The key of sort(); the list's own by default.
    virtual typename SortCommand<List>::Sorter sorter() const { return &Ops::sort; }

    std::shared_ptr<List> _data;
    std::shared_ptr<List> _lst;
    QMap<QString, Conversion> _conversions;
};
