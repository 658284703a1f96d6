#pragma once

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// Texts in insertion order: a sub-table of column headers gives the table's
// column order.
class OrderedTexts {
public:
    void insert(const QString& key, const QString& text);
    std::optional<QString> value(const QString& key) const;
    bool contains(const QString& key) const { return _texts.contains(key); }
    const QStringList& keys() const { return _keys; }
    int size() const { return _keys.size(); }

private:
    QStringList _keys;
    QHash<QString, QString> _texts;
};

// A window family's translated texts: global words and named sub-tables
// (such as "table_headers"). Each family derives its own table from
// MainTranslate.
class TaveloTranslate {
public:
    TaveloTranslate();
    virtual ~TaveloTranslate() = default;

    std::optional<QString> operator[](const QString& key) const { return _dict.value(key); }
    // "global", or the name of a sub-table; null otherwise.
    const OrderedTexts* get_dict(const QString& name) const;

    struct Source {
        const char* context;
        const char* text;
    };
    // Every source text the table translated, so tests can hold the
    // catalogue to it.
    const QVector<Source>& sources() const { return _sources; }

protected:
    void add(const char* context, const QString& key, const char* source);
    void add_sub(const QString& table, const char* context, const QString& key, const char* source);

    OrderedTexts _dict;
    QMap<QString, OrderedTexts> _sub_dict;

private:
    QString translated(const char* context, const char* source);
    QVector<Source> _sources;
};

class CommonWordTranslate : public TaveloTranslate {
public:
    CommonWordTranslate();
};

class UnitTranslate : public CommonWordTranslate {
public:
    UnitTranslate();
};

class MainTranslate : public UnitTranslate {
public:
    MainTranslate();
};
