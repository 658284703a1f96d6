#pragma once

#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "gui/framework/table/Commands.h"
#include "gui/framework/table/SubListOps.h"

#include <QUndoCommand>
#include <stdexcept>

using BoundaryConditionTab = SubList<BoundaryConditionList>;

// The list tables show names, type codes and nodes; every edit of them is
// one of the commands below, never a plain field set.
template <> struct ListOps<BoundaryConditionTab> : SubListOps<BoundaryConditionList> {
    static QVariant field(const Element& e, const QString& key)
    {
        if (key == QLatin1String("name"))
            return e->name();
        if (key == QLatin1String("type"))
            return e->bctype();
        if (key == QLatin1String("node"))
            return e->node() ? e->node()->name() : QString();
        return QVariant();
    }
    static void set_field(const Element&, const QString& key, const QVariant&)
    {
        throw std::invalid_argument("a boundary condition's '" + key.toStdString() + "' is set by its own command");
    }
};

// The boundary-condition editors' commands; other families have commands
// of the same names in their own namespaces.
namespace boundary_condition {

using AddCommand = ::AddCommand<BoundaryConditionTab>;
using DelCommand = ::DelCommand<BoundaryConditionTab>;
using SortCommand = ::SortCommand<BoundaryConditionTab>;

// Swaps the stored name, so that undo gives an unnamed condition its
// "B<n>" name back rather than freezing that text as its name.
class SetNameCommand : public QUndoCommand {
public:
    SetNameCommand(BoundaryConditionPtr condition, QString name);
    void redo() override;
    void undo() override;

private:
    BoundaryConditionPtr _condition;
    QString _old;
    QString _new;
};

// A type change replaces the object (a converted copy with a new id); undo
// puts the very same old object back at its row.
class SetTypeCommand : public QUndoCommand {
public:
    SetTypeCommand(std::shared_ptr<BoundaryConditionTab> tab, int row, BoundaryConditionPtr converted);
    void redo() override;
    void undo() override;

private:
    std::shared_ptr<BoundaryConditionTab> _tab;
    int _row;
    BoundaryConditionPtr _old;
    BoundaryConditionPtr _new;
};

// Attaches a node (or none); the condition of the same sub-list that held
// the node loses it until undo, so that no node carries two conditions of
// one sub-list.
class SetNodeCommand : public QUndoCommand {
public:
    SetNodeCommand(const BoundaryConditionTab& tab, BoundaryConditionPtr condition, RiverNodePtr node);
    void redo() override;
    void undo() override;

private:
    BoundaryConditionPtr _condition;
    RiverNodePtr _old;
    RiverNodePtr _new;
    BoundaryConditionPtr _holder;
};

// d50 or sigma of a solid condition.
class SetMetaDataCommand : public QUndoCommand {
public:
    SetMetaDataCommand(std::shared_ptr<Solid> solid, QString key, double value);
    void redo() override;
    void undo() override;

private:
    void apply(double value);

    std::shared_ptr<Solid> _solid;
    QString _key;
    double _old;
    double _new;
};

}
