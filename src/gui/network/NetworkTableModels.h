#pragma once

#include "core/model/river/River.h"
#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloTableModel.h"

#include <memory>

class QUndoCommand;

// The network's nodes and reaches as tables, rows in the graph's order.
// An edit becomes one undo command; edited() follows every pushed one.
class NetworkTableModel : public TaveloTableModel {
    Q_OBJECT
public:
    NetworkTableModel(River* graph, QTableView* view, const OrderedTexts& headers, QStringList editable,
        QMap<QString, QAbstractItemDelegate*> delegates, QUndoStack* undo);

    // A failed edit is logged and the cell keeps its value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The views read the graph again.
    void update() override;

signals:
    void edited();

protected:
    // Null when the edit changes nothing.
    virtual std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) = 0;

    River* _graph;
};

class NodeTableModel : public NetworkTableModel {
    Q_OBJECT
public:
    NodeTableModel(River* graph, QTableView* view, const OrderedTexts& headers, QUndoStack* undo);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "disable", "upstream", "downstream" or "internal", first that applies.
    static QString node_type(const River& graph, const Node& node);

protected:
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;
};

class EdgeTableModel : public NetworkTableModel {
    Q_OBJECT
public:
    EdgeTableModel(River* graph, QTableView* view, const OrderedTexts& headers, QUndoStack* undo);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;
};

// The names of every node of the graph, in its order.
class NodeComboBoxDelegate : public TaveloComboBoxDelegate {
    Q_OBJECT
public:
    NodeComboBoxDelegate(River* graph, QObject* parent);
    QStringList choices(const QModelIndex& index) const override;

private:
    River* _graph;
};
