/*
 * Completes the list model for one kind of list: rows are counted through ListOps, and add and
 * delete_ push undo commands, then reset the view through update().
 */
#pragma once

#include "gui/framework/table/Commands.h"
#include "gui/framework/table/TaveloListModel.h"

#include <QUndoStack>

// A list view of the elements of one model list; the editor gives data().
template <class List> class TaveloListModelOf : public TaveloListModel {
public:
    using Ops = ListOps<List>;
    using Element = typename Ops::Element;

    TaveloListModelOf(std::shared_ptr<List> data, QListView* list_view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad = nullptr, QVariant opt_data = QVariant(), QStringList options = {},
        QObject* parent = nullptr)
        : TaveloListModel(list_view, std::move(trad), undo, std::move(opt_data), std::move(options), parent)
        , _data(std::move(data))
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Ops::size(*_data);
    }

    Element element(int row) const { return Ops::get(*_data, row); }

    void add(int row)
    {
        // Clamping turns -1 into 0 and a row past the end into an append; push runs the command at
        // once.
        _undo->push(new AddCommand<List>(_data, std::clamp(row, 0, rowCount())));
        update();
    }

    void delete_(int row)
    {
        // DelCommand would drop such a row by itself but leave an empty step on the undo stack.
        if (row < 0 || row >= rowCount())
            return;
        _undo->push(new DelCommand<List>(_data, { row }));
        update();
    }

protected:
    std::shared_ptr<List> _data;
};
