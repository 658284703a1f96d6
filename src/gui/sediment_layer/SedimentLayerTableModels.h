#pragma once

#include "gui/framework/table/TaveloTableModelOf.h"
#include "gui/sediment_layer/SedimentLayerCommands.h"

// The study's sets: name and comment.
class SedimentLayerListModel : public TaveloTableModelOf<SedimentLayerList> {
public:
    SedimentLayerListModel(std::shared_ptr<SedimentLayerList> sets, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad);

protected:
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;
};

// The layers of one set, top first; the numbers convert to reals.
class LayerTableModel : public TaveloTableModelOf<SedimentLayer> {
public:
    LayerTableModel(
        SedimentLayerPtr sl, QTableView* view, QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad);

protected:
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;
};
