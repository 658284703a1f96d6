/*
 * Presents one cross-section as a table of points and turns sorting and moving into commands on
 * the undo stack. Values computed over all the points, the abscissae and the elevation bounds, are
 * held in a cache that data() fills on first need. The stack's indexChanged signal drops that
 * cache, so a change made to the points without a command must call invalidate() itself. A sort
 * command remembers the former order by point identity, which lets undo restore it even among
 * equal coordinates.
 */
#include "gui/geometry/GeometryProfileTableModel.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QTableView>
#include <unordered_map>

namespace {

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// The bank names, trimmed and in any case.
bool is_bank(const QString& name)
{
    const QString n = name.trimmed().toLower();
    return n == QLatin1String("rg") || n == QLatin1String("rd");
}

}

const QStringList GeometryProfileTableModel::clipboard_keys
    = { QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("name") };

ProfileSortCommand::ProfileSortCommand(ProfileXYZPtr profile, const QString& column, bool reverse)
    : _profile(std::move(profile))
    , _column(column)
    , _reverse(reverse)
{
}

// The positions give, for each place in the sorted list, the index its point had before. Points
// with x of 3, 1 and 2 come out as 1, 2, 3, and the record is 1, 2, 0.
void ProfileSortCommand::redo()
{
    // A redo after undo starts from the order recorded the first time, so the positions still hold
    // and only the sort is repeated.
    if (_former_positions) {
        _profile->sort(_column, _reverse);
        return;
    }
    // Keyed by address and not by coordinates, so two points at the same place keep separate
    // entries.
    std::unordered_map<const PointXYZ*, int> former;
    former.reserve(size_t(_profile->number_points()));
    for (int i = 0; i < _profile->number_points(); ++i)
        former.emplace(_profile->points()[size_t(i)].get(), i);
    _profile->sort(_column, _reverse);
    std::vector<int> positions;
    positions.reserve(former.size());
    for (const PointXYZPtr& point : _profile->points())
        positions.push_back(former.at(point.get()));
    _former_positions = std::move(positions);
}

// Needs the positions from the first redo(), which QUndoStack::push() runs before an undo can
// happen.
void ProfileSortCommand::undo() { _profile->sort_with_indexes(*_former_positions); }

GeometryProfileTableModel::GeometryProfileTableModel(
    ProfileXYZPtr profile, QTableView* view, std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo)
    : TaveloTableModelOf(std::move(profile), view, *trad->get_dict(QStringLiteral("table_headers")),
        QStringList { QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("name") },
        QMap<QString, Conversion> {
            { QStringLiteral("x"), &to_real }, { QStringLiteral("y"), &to_real }, { QStringLiteral("z"), &to_real } },
        undo, trad)
{
    // Every change of the points goes through a command.
    connect(undo, &QUndoStack::indexChanged, this, [this] { invalidate(); });
}

const GeometryProfileTableModel::Cache& GeometryProfileTableModel::cache() const
{
    // Filled in a local first and stored once complete. If z_min() throws, both bounds stay unset
    // while the station is kept.
    if (!_cache) {
        Cache cache;
        cache.station = _data->get_station();
        try {
            cache.z_min = _data->z_min();
            cache.z_max = _data->z_max();
        } catch (const std::exception&) {
            // No point with an elevation: nothing to mark.
        }
        _cache = std::move(cache);
    }
    return *_cache;
}

QVariant GeometryProfileTableModel::display(const PointXYZPtr& point, const QString& key) const
{
    if (key == QLatin1String("x"))
        return fixed(point->x(), 4);
    if (key == QLatin1String("y"))
        return fixed(point->y(), 4);
    if (key == QLatin1String("z"))
        return fixed(point->z(), 4);
    if (key == QLatin1String("name"))
        return point->name();
    return QVariant();
}

QVariant GeometryProfileTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const QString key = column_key(index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Handled before the point is fetched, because the abscissa belongs to the whole cross-section
    // and not to a field of one point.
    if (key == QLatin1String("abs")) {
        if (role != Qt::DisplayRole)
            return QVariant();
        const auto& station = cache().station;
        // The station list is indexed by row, so it must match the current points; a dash stands
        // in when none could be computed. A value of 12.34567 shows as 12.346.
        return station ? fixed((*station)[size_t(index.row())], 3) : QStringLiteral("-");
    }
    const PointXYZPtr point = element(index.row());
    if (role == Qt::DisplayRole)
        return display(point, key);
    if (key == QLatin1String("z")) {
        // An unset bound is an empty optional and equals no number, so nothing is marked then.
        // When all elevations are the same, both flags are true and the lowest wins, in the colour
        // as in the tool tip.
        const bool lowest = cache().z_min == point->z();
        const bool highest = cache().z_max == point->z();
        if (role == Qt::ForegroundRole && (lowest || highest))
            return QBrush(QColor(lowest ? QStringLiteral("red") : QStringLiteral("blue")));
        if (role == Qt::ToolTipRole && lowest)
            return QCoreApplication::translate("MainWindowProfile", "La cote du fond", "Z minimale");
        if (role == Qt::ToolTipRole && highest)
            return QCoreApplication::translate("MainWindowProfile", "La cote maximale", "Z maximale");
    }
    if (key == QLatin1String("name") && is_bank(point->name())) {
        if (role == Qt::ForegroundRole)
            return QBrush(QColor(QStringLiteral("darkred")));
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        if (role == Qt::ToolTipRole)
            return point->name().trimmed().toLower() == QLatin1String("rg")
                ? QCoreApplication::translate("MainWindowProfile", "Rive gauche")
                : QCoreApplication::translate("MainWindowProfile", "Rive droite");
    }
    return QVariant();
}

Qt::ItemFlags GeometryProfileTableModel::flags(const QModelIndex& index) const
{
    // The abscissa is computed: shown, never edited.
    if (column_key(index.column()) == QLatin1String("abs"))
        return Qt::ItemIsSelectable;
    return TaveloTableModelOf::flags(index);
}

void GeometryProfileTableModel::sort_points(const QString& column, bool reverse)
{
    // push() runs redo() at once, so the points change places between the two signals and the
    // views do not read a half-sorted table.
    emit layoutAboutToBeChanged();
    _undo->push(new ProfileSortCommand(_data, column, reverse));
    emit layoutChanged();
}

void GeometryProfileTableModel::move_rows_up(const QVector<int>& rows)
{
    QVector<int> moved;
    for (int row : rows)
        if (row > 0 && row < rowCount())
            moved << row;
    // Leaving before beginMacro() keeps an empty step off the undo stack.
    if (moved.isEmpty())
        return;
    // The top row goes first so that a block keeps its order. In A B C D with C and D selected,
    // moving row 2 and then row 3 gives A C D B; the other way round would give A D B C.
    std::sort(moved.begin(), moved.end());
    _undo->beginMacro(QString());
    for (int row : moved)
        _undo->push(new MoveCommand<ProfileXYZ>(_data, MoveCommand<ProfileXYZ>::Up, row));
    _undo->endMacro();
    update();
}

void GeometryProfileTableModel::move_rows_down(const QVector<int>& rows)
{
    QVector<int> moved;
    for (int row : rows)
        if (row >= 0 && row < rowCount() - 1)
            moved << row;
    if (moved.isEmpty())
        return;
    // The lowest row first, so that a block keeps its order.
    std::sort(moved.begin(), moved.end(), std::greater<int>());
    _undo->beginMacro(QString());
    for (int row : moved)
        _undo->push(new MoveCommand<ProfileXYZ>(_data, MoveCommand<ProfileXYZ>::Down, row));
    _undo->endMacro();
    update();
}

void GeometryProfileTableModel::copy_rows(const QVector<int>& rows) const
{
    QVector<QVariantList> table { QVariantList(clipboard_keys.begin(), clipboard_keys.end()) };
    for (int row : rows) {
        const PointXYZPtr point = element(row);
        // The fields follow the order of clipboard_keys, which forms the header; change both
        // together. Coordinates go in as numbers, not as the four-decimal text shown in the table.
        table << QVariantList { point->x(), point->y(), point->z(), point->name() };
    }
    WindowToolKit::copyTableIntoClipboard(table);
}

PointXYZPtr GeometryProfileTableModel::new_from_data(const QStringList& header, const QStringList& row)
{
    return _data->point_from_data(header, row);
}
