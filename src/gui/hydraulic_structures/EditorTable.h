#pragma once

#include "gui/framework/WindowToolKit.h"
#include "gui/framework/table/Commands.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>
#include <functional>

// What both windows of the family do with their main table: they work on
// the first selected element (add before it, toggle its enabled flag in the
// check box), delete the selection, keep the selection across undo and redo,
// refresh whatever follows the selection once the rows are consistent, and
// tell every change.
template <class Model> class EditorTable {
public:
    using Element = typename Model::Element;

    // `changed` runs after every edit, undo and redo, whichever widget made
    // it.
    EditorTable(QObject* window, Model* model, QUndoStack* undo, QCheckBox* check, QAction* add, QAction* remove,
        std::function<void()> refresh, std::function<void()> changed)
        : _window(window)
        , _model(model)
        , _undo(undo)
        , _check(check)
    {
        QObject::connect(_model->table_view()->selectionModel(), &QItemSelectionModel::selectionChanged, window,
            [refresh] { refresh(); });
        // The model's own signals, not the undo stack's: they come once the
        // rows and the view's selection agree again.
        QObject::connect(_model, &QAbstractItemModel::modelReset, window, [refresh] { refresh(); });
        QObject::connect(_model, &QAbstractItemModel::layoutChanged, window, [refresh] { refresh(); });
        QObject::connect(_model, &QAbstractItemModel::dataChanged, window, [refresh] { refresh(); });
        QObject::connect(_check, &QCheckBox::clicked, window,
            [this](bool checked) { WindowToolKit::run_action([this, checked] { set_enabled(checked); }); });
        QObject::connect(
            add, &QAction::triggered, window, [this] { WindowToolKit::run_action([this] { this->add(); }); });
        QObject::connect(
            remove, &QAction::triggered, window, [this] { WindowToolKit::run_action([this] { delete_(); }); });
        QObject::connect(_undo, &QUndoStack::indexChanged, window, [changed] { changed(); });
    }

    // The window's children outlive its own part: their last signals must
    // not reach it.
    ~EditorTable()
    {
        _model->table_view()->selectionModel()->disconnect(_window);
        _model->disconnect(_window);
        _undo->disconnect(_window);
    }

    EditorTable(const EditorTable&) = delete;
    EditorTable& operator=(const EditorTable&) = delete;

    // Null without a selection, or when the list shrank behind the
    // selection the view still holds.
    Element first_selected() const
    {
        const QVector<int> rows = _model->selected_rows();
        return rows.isEmpty() || rows.first() >= _model->rowCount() ? nullptr : _model->element(rows.first());
    }

    void select(int row)
    {
        if (row >= 0 && row < _model->rowCount())
            _model->table_view()->selectRow(row);
    }

    void add()
    {
        const QVector<int> rows = _model->selected_rows();
        _model->add(rows.isEmpty() ? 0 : rows.first());
    }

    void delete_() { _model->delete_(_model->selected_rows()); }

    void set_enabled(bool enabled)
    {
        const Element element = first_selected();
        if (!element)
            return;
        if (auto command = SetCommand<bool>::make([element] { return element->enabled(); },
                [element](const bool& v) { element->set_enabled(v); }, enabled))
            _undo->push(command.release());
    }

    // Disabled and checked without an element.
    void show_enabled(const Element& element)
    {
        _check->setEnabled(element != nullptr);
        _check->setChecked(element ? element->enabled() : true);
    }

    // The table starts afresh after an undo or a redo: the first selected
    // row is selected again.
    void undo()
    {
        keeping_selection([this] { _model->undo(); });
    }
    void redo()
    {
        keeping_selection([this] { _model->redo(); });
    }

private:
    template <class F> void keeping_selection(F step)
    {
        const QVector<int> rows = _model->selected_rows();
        step();
        select(rows.isEmpty() ? 0 : std::min(rows.first(), _model->rowCount() - 1));
    }

    QObject* _window;
    Model* _model;
    QUndoStack* _undo;
    QCheckBox* _check;
};
