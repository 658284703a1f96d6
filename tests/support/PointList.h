/*
 * Gives table tests a list of shared points that counts its own changes. Point offers its fields
 * by key, as a table column asks for them, and PointList holds the order and raises `modified` in
 * each operation that changes the list. A test builds a list with make_points(), works on it and
 * then looks at the order or the count.
 */
#pragma once

// A small model list for the table framework's tests: the operations the
// framework expects of the program's model lists, nothing more.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <memory>
#include <stdexcept>

struct Point {
    QString name;
    double kp = 0.0;
    double z = 0.0;

    Point(QString n = QString(), double k = 0.0, double elevation = 0.0)
        : name(std::move(n))
        , kp(k)
        , z(elevation)
    {
    }

    QVariant get(const QString& key) const
    {
        if (key == QLatin1String("name"))
            return name;
        if (key == QLatin1String("kp"))
            return kp;
        if (key == QLatin1String("z"))
            return z;
        // An unknown key throws rather than giving an empty variant, so a misspelt column shows up
        // at once.
        throw std::invalid_argument("no field " + key.toStdString());
    }
    void set(const QString& key, const QVariant& value)
    {
        if (key == QLatin1String("name"))
            name = value.toString();
        else if (key == QLatin1String("kp"))
            kp = value.toDouble();
        else if (key == QLatin1String("z"))
            z = value.toDouble();
        else if (key == QLatin1String("z"))
            z = value.toDouble();
        else
            throw std::invalid_argument("no field " + key.toStdString());
    }
};

using PointPtr = std::shared_ptr<Point>;

class PointList {
public:
    // Counts operations, not points: deleting three points in one call adds 1. Editing a Point
    // directly does not count.
    int modified = 0;

    int size() const { return _lst.size(); }
    PointPtr get(int i) const { return _lst.at(i); }
    void set(int i, const PointPtr& p)
    {
        _lst[i] = p;
        ++modified;
    }
    void insert(int i, const PointPtr& p)
    {
        // A position out of range is clamped: 99 in a list of two appends at 2, and -1 inserts at
        // 0.
        _lst.insert(std::clamp(i, 0, size()), p);
        ++modified;
    }
    PointPtr new_(int i)
    {
        auto p = std::make_shared<Point>(QStringLiteral("new"), 0.0);
        insert(i, p);
        return p;
    }
    void delete_(const QVector<PointPtr>& points)
    {
        for (const PointPtr& p : points) {
            // Points are found by pointer, so another point with the same name and KP does not
            // match.
            const int i = _lst.indexOf(p);
            if (i < 0)
                throw std::invalid_argument("not in the list");
            _lst.remove(i);
        }
        ++modified;
    }
    void sort(bool reverse)
    {
        // Reversing swaps the comparison, not the result, so ties keep their order both ways: KPs
        // A 1, B 2, C 1 reversed give B, A, C.
        std::stable_sort(_lst.begin(), _lst.end(),
            [reverse](const PointPtr& a, const PointPtr& b) { return reverse ? b->kp < a->kp : a->kp < b->kp; });
        ++modified;
    }
    // Needs i of at least 1, and move_down() needs a point after i; neither checks.
    void move_up(int i)
    {
        std::swap(_lst[i - 1], _lst[i]);
        ++modified;
    }
    void move_down(int i)
    {
        std::swap(_lst[i], _lst[i + 1]);
        ++modified;
    }

    const QVector<PointPtr>& lst() const { return _lst; }

private:
    QVector<PointPtr> _lst;
};

inline std::shared_ptr<PointList> make_points(std::initializer_list<std::pair<const char*, double>> points)
{
    auto list = std::make_shared<PointList>();
    // Each insert counts, so a list made from two points starts with `modified` at 2.
    for (const auto& [name, kp] : points)
        list->insert(list->size(), std::make_shared<Point>(QString::fromLatin1(name), kp));
    return list;
}
