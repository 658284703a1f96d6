#pragma once

#include "core/model/river/River.h"
#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloTableModelOf.h"
#include "gui/lateral_contribution/LateralContributionCommands.h"

class LCTranslate;

// The contributions of one sub-list with their name, type, reach and KPs.
class LateralContributionTableModel : public TaveloTableModelOf<LateralContributionTab> {
public:
    LateralContributionTableModel(std::shared_ptr<River> river, const QString& tab, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const LCTranslate> trad, QAbstractItemDelegate* type_delegate,
        QAbstractItemDelegate* edge_delegate);

    const QString& tab() const { return _data->tab; }
    // The long names of the types this sub-list may hold.
    QStringList type_choices() const;
    // "Not associated", then every reach in network order.
    QStringList edge_choices() const;
    // Rows may come and go through undo in another tab's model or through
    // the network editor; a reset would drop the selection after an edit.
    void refresh();

protected:
    QVariant display(const Element& element, const QString& key) const override;
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;

private:
    QString not_associated() const;

    std::shared_ptr<River> _river;
    std::shared_ptr<const LCTranslate> _words;
};

// A combo of the model's choices for one column.
class LateralContributionDelegate : public TaveloComboBoxDelegate {
    Q_OBJECT
public:
    using Choices = QStringList (LateralContributionTableModel::*)() const;
    LateralContributionDelegate(Choices choices, QObject* parent);
    void set_model(const LateralContributionTableModel* model) { _model = model; }
    QStringList choices(const QModelIndex& index) const override;

private:
    Choices _choices;
    const LateralContributionTableModel* _model = nullptr;
};
