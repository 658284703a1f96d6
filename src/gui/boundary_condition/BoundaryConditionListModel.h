#pragma once

#include "core/model/river/River.h"
#include "gui/boundary_condition/BoundaryConditionCommands.h"
#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloTableModelOf.h"

#include <functional>

// The conditions of one sub-list with their names, types and nodes. Types
// are chosen among those the sub-list allows, nodes among those where the
// type applies.
class BoundaryConditionListModel : public TaveloTableModelOf<BoundaryConditionTab> {
public:
    BoundaryConditionListModel(std::shared_ptr<River> river, const QString& tab, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QAbstractItemDelegate* type_delegate,
        QAbstractItemDelegate* node_delegate);

    const QString& tab() const { return _data->tab; }
    // The long names of the sub-list's types, in the types' order.
    QStringList type_choices() const;
    // "Not associated", then, in network order, the nodes where the type of
    // the condition in `row` applies (BoundaryCondition::applies_at), and
    // its own node wherever it is, so that no edit drops it unasked.
    QStringList node_choices(int row) const;
    // Rows may come and go through other windows.
    void refresh();

protected:
    QVariant display(const Element& element, const QString& key) const override;
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;
    SortCommand<BoundaryConditionTab>::Sorter sorter() const override;

private:
    QString not_associated() const;
    QString long_name(const QString& code) const;

    std::shared_ptr<River> _river;
};

// The choices of a type or node cell, asked of the model it serves for
// the cell's row.
class BoundaryConditionDelegate : public TaveloComboBoxDelegate {
    Q_OBJECT
public:
    using Choices = std::function<QStringList(const BoundaryConditionListModel& model, int row)>;
    BoundaryConditionDelegate(Choices choices, QObject* parent);
    void set_model(const BoundaryConditionListModel* model) { _model = model; }
    QStringList choices(const QModelIndex& index) const override;

private:
    Choices _choices;
    const BoundaryConditionListModel* _model = nullptr;
};
