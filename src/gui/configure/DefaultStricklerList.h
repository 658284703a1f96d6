#pragma once

#include "core/config/Config.h"

#include <QVariant>
#include <QVector>
#include <memory>

// The keyed fields of a coefficient pair as its tables edit them: "name"
// (the displayed one; setting it stores it), "minor", "medium", "comment";
// an unknown key throws std::invalid_argument.
QVariant strickler_field(const Stricklers& value, const QString& key);
void set_strickler_field(Stricklers& value, const QString& key, const QVariant& field);

// One default Strickler coefficient as the table framework edits it.
class DefaultStricklerRow {
public:
    explicit DefaultStricklerRow(StricklersPtr value = std::make_shared<Stricklers>())
        : _value(std::move(value))
    {
    }

    const StricklersPtr& value() const { return _value; }
    QVariant get(const QString& key) const { return strickler_field(*_value, key); }
    void set(const QString& key, const QVariant& value) { set_strickler_field(*_value, key, value); }

private:
    StricklersPtr _value;
};

using DefaultStricklerRowPtr = std::shared_ptr<DefaultStricklerRow>;

// The configuration dialog's working copy of the default coefficients;
// nothing reaches the configuration until the dialog is accepted.
class DefaultStricklerList {
public:
    // Copies of the entries, so that editing them changes nothing outside.
    explicit DefaultStricklerList(const StricklersList& list);

    // A new list holding the edited entries, in table order.
    std::shared_ptr<StricklersList> values() const;

    int size() const { return _rows.size(); }
    DefaultStricklerRowPtr get(int i) const { return _rows.at(i); }
    void set(int i, const DefaultStricklerRowPtr& row) { _rows[i] = row; }
    void insert(int i, const DefaultStricklerRowPtr& row);
    DefaultStricklerRowPtr new_(int i);
    void delete_(const QVector<DefaultStricklerRowPtr>& rows);
    // By name.
    void sort(bool reverse);
    void move_up(int i);
    void move_down(int i);

private:
    QVector<DefaultStricklerRowPtr> _rows;
};
