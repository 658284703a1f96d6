#pragma once

#include "core/model/tools/IdCounter.h"
#include "core/sql/SQLSubModel.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// A pair of Strickler coefficients: main channel (minor) and floodway
// (medium). The configuration keeps entries of its own, without a study,
// so the setters mark nothing; the lists that hold entries do.
class Stricklers : public SQLSubModel {
public:
    explicit Stricklers(std::optional<qint64> id = std::nullopt, const QString& name = QString(),
        const QString& comment = QString(), double minor = 35.0, double medium = 15.0);

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    // The stored name, or "K<id + 1>" when it is empty.
    QString name() const;
    const QString& stored_name() const { return _name; }
    void set_name(const QString& name) { _name = name; }
    const QString& comment() const { return _comment; }
    void set_comment(const QString& comment) { _comment = comment; }
    double minor() const { return _minor; }
    double medium() const { return _medium; }
    // Numbers or numeric text; std::invalid_argument otherwise.
    void set_minor(const QVariant& minor);
    void set_medium(const QVariant& medium);

    // "<stored name> (<minor>, <medium>)", or only the pair without a name.
    QString to_string() const;

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

private:
    qint64 _id;
    QString _name;
    QString _comment;
    double _minor;
    double _medium;
};

using StricklersPtr = std::shared_ptr<Stricklers>;
