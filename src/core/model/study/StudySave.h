#pragma once

#include "core/sql/SqlBatch.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class Study;

// One save of a study taken apart, so that a window can write the file on a
// worker thread: the study records every statement of the save on its own
// thread (Study::begin_save), `write` makes the file from that record on any
// thread, and the study's thread ends the save (Study::end_save). Nothing in
// it refers to the model, which may change while the file is written.
class StudySave {
public:
    using Progress = std::function<void()>;

    const QString& path() const { return _path; }
    // The number of `progress` calls of `write`.
    int size() const { return _rows.size(); }

    // Copies the previous file aside, writes the new one complete under a
    // temporary name beside it, syncs it and renames it over `path`. False
    // (logged) when it could not: the previous file is left as it was.
    // Throws what `progress` throws, once its half-written file is gone.
    bool write(const Progress& progress = {});
    // Why the last write failed, in the system's words where it gave them.
    const QString& failure() const { return _failure; }

private:
    friend class Study;

    bool back_up_previous();
    void remove_stale_temporaries() const;
    bool write_file(const QString& written, const Progress& progress);

    QString _path;
    // The file `_path` names, through any symbolic links: the one replaced,
    // beside which the temporary file and the old copies go.
    QString _target;
    QString _failure;
    SqlBatch _schema;
    SqlBatch _rows;
    // Whether this file's old copies are removed before the first new one.
    bool _new_series = false;
    // The number of the copy of the previous file; none makes no copy.
    std::optional<int> _copy_id;
    bool _copied = false;
    // False when a model object refused to be saved.
    bool _recorded = true;
    // Whether the file is the study's own (not a backup copy): the study
    // lets go of it for the rename and takes it up again after.
    bool _own_file = false;
    // The study's change count once recorded, when the written file leaves
    // the study saved.
    std::optional<quint64> _changes;
    // The study's date of last save before this one; invalid when unchanged.
    QDateTime _previous_save;
};
