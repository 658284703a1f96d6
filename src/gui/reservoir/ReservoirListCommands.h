#pragma once

#include "core/model/reservoir/ReservoirList.h"
#include "gui/framework/table/Commands.h"
#include "gui/framework/table/ModelListOps.h"

#include <QUndoCommand>
#include <stdexcept>

// The reservoir list's fields for its table: the node shows as its name.
template <> struct ListOps<ReservoirList> : ModelListOps<ReservoirList> {
    static QVariant field(const Element& e, const QString& key)
    {
        if (key == QLatin1String("name"))
            return e->name();
        if (key == QLatin1String("node"))
            return e->node() ? e->node()->name() : QString();
        return QVariant();
    }
    // The node is no plain field: SetNodeCommand keeps one reservoir per node.
    static void set_field(const Element& e, const QString& key, const QVariant& value)
    {
        if (key != QLatin1String("name"))
            throw std::invalid_argument("a reservoir has no settable field '" + key.toStdString() + "'");
        e->set_name(value.toString());
    }
};

// The reservoir editors' commands; the network editor has its own
// SetNodeCommand.
namespace reservoir {

using ReservoirDelCommand = DelCommand<ReservoirList>;

// Swaps the stored name, so that undo gives an unnamed reservoir its
// "R<n>" name back.
class SetNameCommand : public QUndoCommand {
public:
    SetNameCommand(ReservoirPtr reservoir, QString name);
    void redo() override;
    void undo() override;

private:
    ReservoirPtr _reservoir;
    QString _old;
    QString _new;
};

// Attaches a node (or none) to a reservoir; the reservoir that held the node
// loses it until undo, so no node carries two reservoirs.
class SetNodeCommand : public QUndoCommand {
public:
    SetNodeCommand(const ReservoirList& list, ReservoirPtr reservoir, RiverNodePtr node);
    void redo() override;
    void undo() override;

private:
    ReservoirPtr _reservoir;
    RiverNodePtr _old;
    RiverNodePtr _new;
    ReservoirPtr _previous;
};

// A new reservoir at a node, made on the first redo; later redos put the
// same reservoir back, so that the windows holding it stay valid.
class AddAndAssociateCommand : public QUndoCommand {
public:
    AddAndAssociateCommand(std::shared_ptr<ReservoirList> list, int row, RiverNodePtr node);
    void redo() override;
    void undo() override;

    const ReservoirPtr& reservoir() const { return _reservoir; }

private:
    std::shared_ptr<ReservoirList> _list;
    int _row;
    RiverNodePtr _node;
    ReservoirPtr _reservoir;
};

}
