#pragma once

#include "core/checker/AbstractModelChecker.h"
#include "core/meshing/AMeshingTool.h"
#include "core/model/river/River.h"
#include "core/model/study/StudySave.h"
#include "core/sql/SQLModel.h"
#include "core/sql/SavedStatus.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

// One river model with its name, description and time system, kept in one
// SQLite file. A save writes a complete new file beside the old one and
// renames it over, so the only good copy is never lost half-way; its
// statements are recorded first, so the file can be written away from the
// thread that owns the study (StudySave).
class Study : public SQLModel {
public:
    static const QString _version;

    Study();
    ~Study() override;

    // A new study without a file.
    static std::unique_ptr<Study> new_(const QString& name, const QString& description);
    // Migrates an older file, then loads it. Throws FileFormatError (naming
    // the file and the reason) for a missing file, a file that is not a
    // study, or one that does not load; such a file is left as it was.
    static std::unique_ptr<Study> open(const QString& path);

    // Writes the whole study into its file, calling `progress` once per
    // statement. False (logged) when it could not; the previous file stays.
    bool save(const Progress& progress = {});
    // A save in three steps: begin on the study's thread, `write` the result
    // on any thread, end on the study's thread with what `write` returned.
    // The study is saved only when nothing changed in between. No save when
    // the study has no file (logged).
    std::unique_ptr<StudySave> begin_save();
    // The same for a copy of the study at `path` (the automatic backup): the
    // study keeps its file and stays as modified as it was.
    std::unique_ptr<StudySave> begin_backup(const QString& path);
    // The study as it is in memory, unsaved edits included, to be written at
    // `path` and read there on another thread (the checks before a run):
    // nothing of the study changes, and no end_save follows.
    std::unique_ptr<StudySave> begin_snapshot(const QString& path) const;
    // True when the file was written.
    bool end_save(StudySave& save, bool written);
    // The number of `progress` calls of the next save.
    int sql_save_request_count();
    void close();

    const std::shared_ptr<River>& river() const { return _river; }
    const SavedStatusPtr& status() const { return _status; }
    bool is_saved() const { return _status->is_saved(); }

    const QString& name() const { return _name; }
    void set_name(const QString& name);
    const QString& description() const { return _description; }
    void set_description(const QString& description);
    const QString& time_system() const { return _time_system; }
    const QDateTime& date() const { return _date; }
    void set_date(const QDateTime& date);
    void use_time();
    void use_date(const QDateTime& date);
    const QDateTime& creation_date() const { return _creation_date; }
    const QDateTime& last_save_date() const { return _last_save_date; }
    // The reference system of the study's maps, as GDAL reads it
    // ("EPSG:2154"); empty for none.
    const QString& gis_crs() const { return _gis_crs; }
    void set_gis_crs(const QString& crs);
    // The river's chosen reach, kept in the file so that the study reopens
    // on it; none for a file without one or whose reach is gone. Choosing
    // marks nothing, as in the network editor.
    RiverReachPtr current_reach() const;
    void set_current_reach(RiverReachPtr reach);
    // Writes the current reach into the study's file on its own, without a
    // save: where the user was is no change to the study, yet it is back at
    // the next opening. False (logged) when there is no file or it refused.
    bool remember_current_reach();
    // The options of the study's last meshing, offered by the next one.
    const std::optional<MeshingOptions>& last_meshing() const { return _last_meshing; }
    void set_last_meshing(const MeshingOptions& options);

    const std::optional<QString>& filename() const { return _filename; }
    // None forgets the file. A path replaces the file name when the study
    // has one (the next save writes there); otherwise a fresh file is written
    // there at once.
    void set_filename(const std::optional<QString>& path);

    // New instances of the solver-independent checks.
    static Checkers checkers();

    // The directory of this study's previous versions, beside its file.
    static QString old_directory(const QString& path);

protected:
    void _update() override;
    bool _save(const Progress& progress) override;
    int _count() override;

private:
    static const std::vector<SqlSchema>& _sub_classes();
    void read_info(const QString& path);
    // After the river: the file's chosen reach, when it is still there.
    void read_current_reach();
    // Records the schema, and with `rows` the whole study, to be written at
    // `path`.
    std::unique_ptr<StudySave> record(const QString& path, bool rows, bool marks_saved);
    void record_schema(const SqlExec& execute) const;
    // The info rows with that date of last save, then the river; false when
    // a model object refused to be saved.
    bool record_rows(const SqlExec& execute, const QDateTime& last_save) const;

    std::optional<QString> _filename;
    SavedStatusPtr _status;
    QString _name;
    QString _description;
    QString _time_system = QStringLiteral("time");
    QDateTime _date;
    QDateTime _creation_date;
    QDateTime _last_save_date;
    QString _gis_crs;
    std::optional<MeshingOptions> _last_meshing;
    std::shared_ptr<River> _river;
    int _old_save_id = 0;
};
