#pragma once

#include "core/model/study/Study.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"
#include "gui/framework/table/TaveloListModelOf.h"

#include <QAction>
#include <QColor>
#include <QItemSelectionModel>
#include <QListView>

// The items of a list of named objects that can be disabled: "name: 'text'"
// and the disabled suffix, disabled ones in grey.
template <class List> class EnabledListModel : public TaveloListModelOf<List> {
public:
    EnabledListModel(
        std::shared_ptr<List> data, QListView* view, QUndoStack* undo, QString text_key, QString disabled_suffix)
        : TaveloListModelOf<List>(std::move(data), view, undo)
        , _text_key(std::move(text_key))
        , _disabled_suffix(std::move(disabled_suffix))
    {
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= this->rowCount())
            return QVariant();
        const auto element = this->element(index.row());
        const bool enabled = element->is_enabled();
        if (role == Qt::ForegroundRole)
            return QColor(enabled ? Qt::black : Qt::gray);
        if (role != Qt::DisplayRole)
            return QVariant();
        QString text
            = element->name() + QStringLiteral(": '") + element->get(_text_key).toString() + QStringLiteral("'");
        if (!enabled)
            text += _disabled_suffix;
        return text;
    }

private:
    QString _text_key;
    QString _disabled_suffix;
};

// A list window of such objects with add, delete and one edit window per
// object. `Edit` is built with (study, element, this list window) and
// pushes its command onto this window's undo stack; every change of the
// stack refreshes the list.
template <class List, class Edit> class EnabledListWindow : public TaveloWindow {
public:
    using Model = EnabledListModel<List>;
    using Element = typename Model::Element;

    static QVector<FormObject> form_objects()
    {
        return { { &QListView::staticMetaObject, QStringLiteral("listView") },
            { &QAction::staticMetaObject, QStringLiteral("action_add") },
            { &QAction::staticMetaObject, QStringLiteral("action_delete") },
            { &QAction::staticMetaObject, QStringLiteral("action_edit") } };
    }

    EnabledListWindow(const WindowClass& cls, const QString& title_word, Study* study,
        std::shared_ptr<const TaveloTranslate> trad, QWidget* parent, std::shared_ptr<List> list,
        const QString& text_key, const QString& disabled_suffix)
        : TaveloWindow(cls, title_word + QStringLiteral(" - ") + study->name(), study, nullptr, std::move(trad), parent)
    {
        _set_title();
        _view = find<QListView>(QStringLiteral("listView"));
        _view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        _model = new Model(std::move(list), _view, undo_stack(), text_key, disabled_suffix);
        _model->setup();
        _refresh = QObject::connect(undo_stack(), &QUndoStack::indexChanged, this, [this] { _model->update(); });
        const std::pair<const char*, void (EnabledListWindow::*)()> actions[] = {
            { "action_add", &EnabledListWindow::add },
            { "action_delete", &EnabledListWindow::delete_ },
            { "action_edit", &EnabledListWindow::edit },
        };
        for (const auto& [name, operation] : actions) {
            const auto op = operation;
            QObject::connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, op] { run_action([this, op] { (this->*op)(); }); });
        }
    }

    // The stack goes with the window's children, after this part of it.
    ~EnabledListWindow() override { QObject::disconnect(_refresh); }

    Model* model() const { return _model; }
    QListView* view() const { return _view; }

    // The selected rows, each once, in ascending order.
    QVector<int> selected_rows() const
    {
        QVector<int> rows;
        for (const QModelIndex& index : _view->selectionModel()->selectedIndexes())
            if (!rows.contains(index.row()))
                rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    void add()
    {
        const QVector<int> rows = selected_rows();
        _model->add(rows.isEmpty() ? 0 : rows.first());
        _propagate_update(Modules::ADDITIONAL_FILES);
    }

    void delete_()
    {
        const QVector<int> rows = selected_rows();
        if (rows.isEmpty())
            return;
        _model->delete_(rows.first());
        _propagate_update(Modules::ADDITIONAL_FILES);
    }

    // One edit window per selected object; an open one comes to the front.
    void edit()
    {
        for (int row : selected_rows()) {
            const Element element = _model->element(row);
            if (sub_window_exists<Edit>({ _study, nullptr, element.get() }))
                continue;
            auto* window = new Edit(_study, element, this);
            window->show();
        }
    }

    void _undo() override
    {
        _model->undo();
        _propagate_update(Modules::ADDITIONAL_FILES);
    }

    void _redo() override
    {
        _model->redo();
        _propagate_update(Modules::ADDITIONAL_FILES);
    }

private:
    QListView* _view;
    Model* _model;
    QMetaObject::Connection _refresh;
};
