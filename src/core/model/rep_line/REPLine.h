#pragma once

#include "core/model/tools/IdCounter.h"
#include "core/sql/SQLSubModel.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <set>

// A line appended as it is to the solver's REP file.
class REPLine : public SQLSubModel {
public:
    using Solvers = std::set<QString>;

    // Without a name, "Line<id>".
    explicit REPLine(std::optional<qint64> id = std::nullopt, const std::optional<QString>& name = std::nullopt,
        const QString& line = QString(), const Solvers& solvers = {}, bool enabled = true,
        SavedStatusPtr status = nullptr);

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    bool is_enabled() const { return _enabled; }
    const QString& name() const { return _name; }
    const QString& line() const { return _line; }
    const Solvers& solvers() const { return _solvers; }

    // Keys "enabled", "name", "line", "solvers" (a QStringList); any other
    // key reads as nothing.
    QVariant get(const QString& key) const;
    void set(const QString& key, const QVariant& value);

    // The stored form: the ids joined with ";;", and back (an empty text
    // gives one empty id).
    static QString join_solvers(const Solvers& solvers);
    static Solvers split_solvers(const QString& text);

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

private:
    qint64 _id;
    bool _enabled;
    QString _name;
    QString _line;
    Solvers _solvers;
    SavedStatusPtr _status;
};

using REPLinePtr = std::shared_ptr<REPLine>;
