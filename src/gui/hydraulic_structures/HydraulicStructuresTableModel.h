#pragma once

#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloTableModelOf.h"
#include "gui/hydraulic_structures/HydraulicStructuresListOps.h"

class River;

namespace hydraulic_structures {

// Sets a structure's input reach and clears its KP, which belonged to the
// reach before; undo gives both back.
class SetReachCommand : public QUndoCommand {
public:
    SetReachCommand(HydraulicStructurePtr structure, RiverReachPtr reach);

    void redo() override;
    void undo() override;

private:
    HydraulicStructurePtr _structure;
    RiverReachPtr _old_reach;
    std::optional<double> _old_kp;
    RiverReachPtr _new_reach;
};

}

// The study's structures: name, reach and KP, the last two chosen among the
// network's reaches and the reach's cross-section KPs.
class HydraulicStructuresTableModel : public TaveloTableModelOf<HydraulicStructureList> {
public:
    HydraulicStructuresTableModel(std::shared_ptr<HydraulicStructureList> data, const River* river,
        QTableView* table_view, const OrderedTexts& table_headers, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QMap<QString, QAbstractItemDelegate*> delegates);

    // "Not associated" first.
    QStringList reach_choices() const;
    QStringList kp_choices(int row) const;
    // Where the solver puts the structure of `row`: the two cross-sections
    // around its KP; empty without reach or KP.
    QString place_text(int row) const;

    // The KP cell's tool tip says the place too.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    QVariant display(const Element& element, const QString& key) const override;
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;

private:
    QString not_associated() const;

    const River* _river;
};

// A cell choosing among the model's current choices of its column; an
// editable one takes a typed text too, committed by Enter or by leaving it.
class StructureChoiceDelegate : public TaveloComboBoxDelegate {
    Q_OBJECT
public:
    using Choices = std::function<QStringList(const QModelIndex&)>;
    StructureChoiceDelegate(Choices choices, QObject* parent, bool editable = false);

    QStringList choices(const QModelIndex& index) const override { return _choices(index); }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Choices _choices;
    bool _editable;
};
