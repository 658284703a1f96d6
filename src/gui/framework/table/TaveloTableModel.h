#pragma once

#include "gui/framework/TaveloTranslate.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QAbstractItemDelegate;
class QTableView;
class QUndoCommand;
class QUndoStack;

// The base of every editor's table: columns from an ordered header table,
// editable columns, a delegate per column, and the view's configuration.
// The rows and their commands come from TaveloTableModelOf.
class TaveloTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TaveloTableModel(QTableView* table_view, const OrderedTexts& table_headers, QStringList editable_headers,
        QMap<QString, QAbstractItemDelegate*> delegates, std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo,
        QVariant opt_data = QVariant(), QStringList options = { QStringLiteral("rows_selection") },
        QObject* parent = nullptr);

    // Second half of construction, once the derived model can answer for
    // its rows: make_table_model calls it.
    void setup();

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Each editor's model provides these; the base reports them missing.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    virtual void undo();
    virtual void redo();
    virtual void update();
    // After changes made by other windows, where rows may have come or gone.
    void refresh();

    QString column_key(int column) const { return _headers.value(column); }
    int column_of(const QString& key) const { return _headers.indexOf(key); }
    QTableView* table_view() const { return _table_view; }
    QVariant opt_data() const { return _opt_data; }

protected:
    virtual void _setup_lst() { }
    // The edit contract of every editor: the command `make` builds is pushed
    // (none when the value is the cell's own); a failure to build it is
    // logged and leaves the cell as it was. The cell is announced changed
    // either way.
    bool push_edit(const QModelIndex& index, const std::function<std::unique_ptr<QUndoCommand>()>& make);

    QTableView* _table_view;
    OrderedTexts _table_headers;
    QStringList _headers;
    QStringList _editable_headers;
    QMap<QString, QAbstractItemDelegate*> _delegates;
    std::shared_ptr<const TaveloTranslate> _trad;
    QUndoStack* _undo;
    QVariant _opt_data;
    QStringList _options;
    QObject* _parent;
};

template <class M, class... Args> M* make_table_model(Args&&... args)
{
    auto* model = new M(std::forward<Args>(args)...);
    model->setup();
    return model;
}
