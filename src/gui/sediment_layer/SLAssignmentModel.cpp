/*
 * Backs the tables that assign a sediment layer set to the cross-sections of a reach or to the
 * points of one cross-section. The shared base model shows a row's set as text and turns a picked
 * text back into a set, both through SLChoices. The two concrete models supply the row count, the
 * read-only cells, the current set and the undo command. An edit goes from setData() to
 * make_set_command() inside push_edit(), where a null command means that the row already has that
 * set.
 */
#include "gui/sediment_layer/SLAssignmentModel.h"

#include "core/geometry/Reach.h"
#include "core/tools/DecimalText.h"
#include "gui/sediment_layer/SedimentLayerCommands.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>
#include <stdexcept>

using namespace sediment_layer;

SLChoices::SLChoices(std::shared_ptr<SedimentLayerList> sets, QString not_defined)
    : _sets(std::move(sets))
    , _not_defined(std::move(not_defined))
{
}

QStringList SLChoices::texts() const
{
    QStringList texts { _not_defined };
    for (const SedimentLayerPtr& sl : _sets->sediment_layers())
        texts << sl->to_string();
    return texts;
}

QString SLChoices::text(const SedimentLayerPtr& sl) const { return sl ? sl->to_string() : _not_defined; }

SedimentLayerPtr SLChoices::sl(const QString& text) const
{
    // The word for no set is tested before the list is searched, so it gives null even if a set
    // reads the same.
    if (text == _not_defined)
        return nullptr;
    for (const SedimentLayerPtr& sl : _sets->sediment_layers())
        if (sl->to_string() == text)
            return sl;
    throw std::invalid_argument("no sediment layer set reads '" + text.toStdString() + "'");
}

SLComboBoxDelegate::SLComboBoxDelegate(SLChoices choices, QObject* parent)
    : TaveloComboBoxDelegate(parent)
    , _choices(std::move(choices))
{
}

QStringList SLComboBoxDelegate::choices(const QModelIndex&) const { return _choices.texts(); }

SLAssignmentModel::SLAssignmentModel(QTableView* view, const OrderedTexts& headers, SLChoices choices,
    QAbstractItemDelegate* delegate, std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo)
    : TaveloTableModel(
        view, headers, { QStringLiteral("sl") }, { { QStringLiteral("sl"), delegate } }, std::move(trad), undo)
    , _choices(std::move(choices))
{
}

QVariant SLAssignmentModel::data(const QModelIndex& index, int role) const
{
    // Roles other than display get an empty value, the edit role included. The row check keeps
    // cell() and sl() of the subclasses from indexing past the last row.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount())
        return QVariant();
    const QString key = column_key(index.column());
    if (key == QLatin1String("sl"))
        return _choices.text(sl(index.row()));
    return cell(index.row(), key);
}

bool SLAssignmentModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()
        || column_key(index.column()) != QLatin1String("sl"))
        return false;
    // The text is looked up inside the callable, so the exception of SLChoices::sl() for an
    // unknown text is raised within push_edit(), before any command exists.
    return push_edit(index, [&] { return make_set_command(index.row(), _choices.sl(value.toString())); });
}

QVector<int> SLAssignmentModel::selected_rows() const
{
    QVector<int> rows;
    for (const QModelIndex& index : _table_view->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model promises no order for its rows, so rows picked as 4, 1, 3 are returned
    // as 1, 3, 4.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// trad is copied to the base and not moved: arguments are evaluated in no fixed order, and a move
// could empty it before trad->get_dict() runs.
ReachSLModel::ReachSLModel(std::shared_ptr<Reach> reach, QTableView* view, SLChoices choices,
    QAbstractItemDelegate* delegate, std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo)
    : SLAssignmentModel(
        view, *trad->get_dict(QStringLiteral("table_headers")), std::move(choices), delegate, trad, undo)
    , _reach(std::move(reach))
{
}

int ReachSLModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _reach->number_profiles(); }

ProfileXYZPtr ReachSLModel::profile(int row) const { return _reach->profile(row); }

QVariant ReachSLModel::cell(int row, const QString& key) const
{
    const ProfileXYZPtr p = profile(row);
    if (key == QLatin1String("name"))
        return p->name();
    if (key == QLatin1String("kp"))
        return decimal_text(p->kp());
    return QVariant();
}

SedimentLayerPtr ReachSLModel::sl(int row) const { return profile(row)->sl(); }

std::unique_ptr<QUndoCommand> ReachSLModel::make_set_command(int row, SedimentLayerPtr sl)
{
    // Sets are compared by pointer, so changing to another set with the same text form still makes
    // a command.
    if (sl == profile(row)->sl())
        return nullptr;
    return std::make_unique<SetSLCommand>(profile(row), std::move(sl));
}

ProfileSLModel::ProfileSLModel(ProfileXYZPtr profile, QTableView* view, SLChoices choices,
    QAbstractItemDelegate* delegate, std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo)
    : SLAssignmentModel(
        view, *trad->get_dict(QStringLiteral("table_headers")), std::move(choices), delegate, trad, undo)
    , _profile(std::move(profile))
{
}

int ProfileSLModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _profile->number_points();
}

QVariant ProfileSLModel::cell(int row, const QString& key) const
{
    const PointXYZPtr p = _profile->point(row);
    if (key == QLatin1String("x"))
        return decimal_text(p->x());
    if (key == QLatin1String("y"))
        return decimal_text(p->y());
    if (key == QLatin1String("z"))
        return decimal_text(p->z());
    if (key == QLatin1String("name"))
        return p->name();
    return QVariant();
}

SedimentLayerPtr ProfileSLModel::sl(int row) const { return _profile->point(row)->sl(); }

std::unique_ptr<QUndoCommand> ProfileSLModel::make_set_command(int row, SedimentLayerPtr sl)
{
    // Take a cross-section with set A. A point without its own set yields null for A and for no
    // set, and a command for B. A point whose own set is B yields null for B and a command for A,
    // since its stored set differs.
    const PointXYZPtr p = _profile->point(row);
    // Without a set of its own the point already follows its cross-section's.
    if (sl == p->own_sl() || (!p->own_sl() && sl == p->sl()))
        return nullptr;
    return std::make_unique<SetSLCommand>(p, std::move(sl));
}
