#pragma once

#include "core/model/river/River.h"
#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloTableModelOf.h"
#include "gui/reservoir/ReservoirListCommands.h"

// The reservoirs with their names and nodes; a node is chosen among the
// internal nodes of the river.
class ReservoirListModel : public TaveloTableModelOf<ReservoirList> {
public:
    ReservoirListModel(std::shared_ptr<River> river, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QAbstractItemDelegate* node_delegate);

    // "Not associated", then the internal nodes in network order.
    QStringList node_choices() const;
    // Rows may come and go through other windows (the network editor).
    void refresh();

protected:
    QVariant display(const Element& element, const QString& key) const override;
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;

private:
    QString not_associated() const;

    std::shared_ptr<River> _river;
};

class ReservoirNodeDelegate : public TaveloComboBoxDelegate {
    Q_OBJECT
public:
    using TaveloComboBoxDelegate::TaveloComboBoxDelegate;
    void set_model(const ReservoirListModel* model) { _model = model; }
    QStringList choices(const QModelIndex& index) const override;

private:
    const ReservoirListModel* _model = nullptr;
};
