#pragma once

#include "gui/framework/table/TaveloTableModelOf.h"
#include "gui/geometry/ReachListOps.h"

// The cross-sections of a reach, one row each: name, KP and point count.
// Names that say upstream are green, downstream red.
class GeometryReachTableModel : public TaveloTableModelOf<Reach> {
public:
    GeometryReachTableModel(ReachPtr reach, QTableView* view, std::shared_ptr<const TaveloTranslate> trad,
        QUndoStack* undo, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // An edit that changed the reach announces a layout change, so the
    // window redraws once per command.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // A command that changes the rows at will (import, meshing): the views
    // start afresh.
    void push_reset(QUndoCommand* command);

    // Name and KP of each selected row, no header.
    void copy_selected_rows() const;
    // The clipboard's rows, a header row too, become empty cross-sections
    // at the first selected row; nothing without a selection.
    void paste_at_selection();

    // The colour of a cross-section name; none for an ordinary name.
    static std::optional<QColor> name_color(const QString& name);

protected:
    QVariant display(const ProfileXYZPtr& profile, const QString& key) const override;
    ProfileXYZPtr new_from_data(const QStringList& header, const QStringList& row) override;
};
