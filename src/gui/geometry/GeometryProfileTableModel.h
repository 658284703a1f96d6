#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "gui/framework/table/TaveloTableModelOf.h"

#include <optional>
#include <vector>

// A cross-section is the list of its points, under its own operation names.
template <> struct ListOps<ProfileXYZ> {
    using Element = PointXYZPtr;

    static int size(const ProfileXYZ& profile) { return profile.number_points(); }
    static Element get(const ProfileXYZ& profile, int i) { return profile.point(i); }
    static void insert(ProfileXYZ& profile, int i, const Element& point) { profile.insert_point(i, point); }
    static Element new_at(ProfileXYZ& profile, int i) { return profile.insert(i); }
    static void remove(ProfileXYZ& profile, const QVector<Element>& points)
    {
        profile.delete_points(std::vector<Element>(points.begin(), points.end()));
    }
    static void sort(ProfileXYZ& profile, bool reverse) { profile.sort(QStringLiteral("x"), reverse); }
    static void move_up(ProfileXYZ& profile, int i) { profile.move_up_point(i); }
    static void move_down(ProfileXYZ& profile, int i) { profile.move_down_point(i); }

    static QVariant field(const Element& point, const QString& key) { return point->get(key); }
    static void set_field(const Element& point, const QString& key, const QVariant& value) { point->set(key, value); }
};

// Sorts the points by one coordinate; undo puts every point back where it
// was through the positions recorded at the first sort.
class ProfileSortCommand : public QUndoCommand {
public:
    ProfileSortCommand(ProfileXYZPtr profile, const QString& column, bool reverse);

    void redo() override;
    void undo() override;

private:
    ProfileXYZPtr _profile;
    QString _column;
    bool _reverse;
    std::optional<std::vector<int>> _former_positions;
};

// The points of one cross-section: X, Y, Z, name and the transverse
// abscissa, with the bed and top elevations and the bank names marked.
class GeometryProfileTableModel : public TaveloTableModelOf<ProfileXYZ> {
    Q_OBJECT
public:
    GeometryProfileTableModel(
        ProfileXYZPtr profile, QTableView* view, std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The cross-section changed: the next paint computes the abscissae and
    // the elevation bounds again.
    void invalidate() { _cache.reset(); }

    void sort_points(const QString& column, bool reverse);
    // Each selected row moves one place, as a block: one undo step.
    void move_rows_up(const QVector<int>& rows);
    void move_rows_down(const QVector<int>& rows);
    // The clipboard table: a header of the coordinate keys, then one row per point.
    void copy_rows(const QVector<int>& rows) const;

    static const QStringList clipboard_keys;

protected:
    QVariant display(const PointXYZPtr& point, const QString& key) const override;
    PointXYZPtr new_from_data(const QStringList& header, const QStringList& row) override;

private:
    // What every cell of a paint would otherwise compute over all points.
    struct Cache {
        std::optional<std::vector<double>> station;
        std::optional<double> z_min;
        std::optional<double> z_max;
    };
    const Cache& cache() const;

    mutable std::optional<Cache> _cache;
};
