#pragma once

#include "core/model/tools/IdCounter.h"
#include "core/sql/SQLSubModel.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// A text file written into the solver's working directory at each export,
// "@version" and "@date" replaced.
class AddFile : public SQLSubModel {
public:
    // Without a name, "File <id>".
    explicit AddFile(std::optional<qint64> id = std::nullopt, const std::optional<QString>& name = std::nullopt,
        const QString& path = QString(), const QString& text = QString(), bool enabled = true,
        SavedStatusPtr status = nullptr);

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    bool is_enabled() const { return _enabled; }
    const QString& name() const { return _name; }
    const QString& path() const { return _path; }
    const QString& text() const { return _text; }

    // Keys "enabled", "name", "path", "text"; any other key reads as nothing.
    QVariant get(const QString& key) const;
    void set(const QString& key, const QVariant& value);

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

private:
    qint64 _id;
    bool _enabled;
    QString _name;
    QString _path;
    QString _text;
    SavedStatusPtr _status;
};

using AddFilePtr = std::shared_ptr<AddFile>;
