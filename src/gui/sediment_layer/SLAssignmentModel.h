#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloTableModel.h"

#include <QUndoCommand>
#include <memory>

class Reach;

// The set choices of the study: "Not defined", then the text form of every
// set in list order. A text picks the first set of that text form.
class SLChoices {
public:
    SLChoices(std::shared_ptr<SedimentLayerList> sets, QString not_defined);

    QStringList texts() const;
    QString text(const SedimentLayerPtr& sl) const;
    // None for "Not defined"; std::invalid_argument for a text no set has.
    SedimentLayerPtr sl(const QString& text) const;

private:
    std::shared_ptr<SedimentLayerList> _sets;
    QString _not_defined;
};

class SLComboBoxDelegate : public TaveloComboBoxDelegate {
    Q_OBJECT
public:
    SLComboBoxDelegate(SLChoices choices, QObject* parent = nullptr);
    QStringList choices(const QModelIndex& index) const override;

private:
    SLChoices _choices;
};

// Rows that each refer to one set, chosen in the "sl" column; the other
// columns are read only.
class SLAssignmentModel : public TaveloTableModel {
    Q_OBJECT
public:
    SLAssignmentModel(QTableView* view, const OrderedTexts& headers, SLChoices choices, QAbstractItemDelegate* delegate,
        std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A text no set has is logged and leaves the cell as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QVector<int> selected_rows() const;

protected:
    virtual QVariant cell(int row, const QString& key) const = 0;
    virtual SedimentLayerPtr sl(int row) const = 0;
    // Null when the row would not change.
    virtual std::unique_ptr<QUndoCommand> make_set_command(int row, SedimentLayerPtr sl) = 0;

private:
    SLChoices _choices;
};

// One row per cross-section of a reach, in reach order.
class ReachSLModel : public SLAssignmentModel {
    Q_OBJECT
public:
    ReachSLModel(std::shared_ptr<Reach> reach, QTableView* view, SLChoices choices, QAbstractItemDelegate* delegate,
        std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    ProfileXYZPtr profile(int row) const;

protected:
    QVariant cell(int row, const QString& key) const override;
    SedimentLayerPtr sl(int row) const override;
    std::unique_ptr<QUndoCommand> make_set_command(int row, SedimentLayerPtr sl) override;

private:
    std::shared_ptr<Reach> _reach;
};

// One row per point of a cross-section, in order; a point shows its own set
// or else its cross-section's.
class ProfileSLModel : public SLAssignmentModel {
    Q_OBJECT
public:
    ProfileSLModel(ProfileXYZPtr profile, QTableView* view, SLChoices choices, QAbstractItemDelegate* delegate,
        std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;

protected:
    QVariant cell(int row, const QString& key) const override;
    SedimentLayerPtr sl(int row) const override;
    std::unique_ptr<QUndoCommand> make_set_command(int row, SedimentLayerPtr sl) override;

private:
    ProfileXYZPtr _profile;
};
