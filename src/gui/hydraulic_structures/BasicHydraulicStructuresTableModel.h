#pragma once

#include "gui/framework/table/TaveloTableModelOf.h"
#include "gui/hydraulic_structures/HydraulicStructuresListOps.h"

#include <functional>

namespace hydraulic_structures {

// Replaces a basic structure by one of another type (same id, the type's
// default parameters); undo puts the former object back in its place.
class SetTypeCommand : public QUndoCommand {
public:
    SetTypeCommand(HydraulicStructurePtr structure, int row, BasicHSPtr converted);

    void redo() override;
    void undo() override;

private:
    void replace(const BasicHSPtr& out, const BasicHSPtr& in);

    HydraulicStructurePtr _structure;
    int _row;
    BasicHSPtr _old;
    BasicHSPtr _new;
};

}

// The basic structures of one structure: name and type, the type chosen by
// its long name. Leaving a type other than "ND" resets the values, so it
// asks first.
class BasicHydraulicStructuresTableModel : public TaveloTableModelOf<HydraulicStructure> {
public:
    using Confirm = std::function<bool()>;
    BasicHydraulicStructuresTableModel(HydraulicStructurePtr data, QTableView* table_view,
        const OrderedTexts& table_headers, QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad,
        QMap<QString, QAbstractItemDelegate*> delegates, Confirm confirm);

    // The translated long names, in the order of the type map.
    QStringList type_choices() const;

protected:
    QVariant display(const Element& element, const QString& key) const override;
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;

private:
    Confirm _confirm;
};

// The parameters of one basic structure (or none): labels and values, a
// value converted with its parameter's type.
class BasicHSParametersTableModel : public TaveloTableModelOf<BasicHS> {
public:
    BasicHSParametersTableModel(QTableView* table_view, const OrderedTexts& table_headers, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad);

    void set_basic(BasicHSPtr basic);
    const BasicHSPtr& basic() const { return _data; }

protected:
    QVariant display(const Element& element, const QString& key) const override;
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;
};
