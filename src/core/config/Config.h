#pragma once

#include "core/model/stricklers/StricklersList.h"
#include "core/solver/CommandLineSolver.h"
#include "core/sql/SQL.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using ConfigSolverPtr = std::shared_ptr<CommandLineSolver>;

// The user configuration, kept in "config.sqlite3" in the per-user cache
// directory. A few keys are written the moment they change, so a crash
// still leaves the last study and the clean-close mark on disk.
class Config : public SQL {
public:
    static const QString _version;

    Config();
    ~Config() override;

    // Sets the defaults, then opens `path` (the user's file by default):
    // a new file gets the schema and the defaults, an old one is migrated
    // and loaded.
    static std::unique_ptr<Config> load(const QString& path = filename());

    // The per-user cache directory "tavelo", created when missing.
    static QString directory();
    static QString filename();
    // The offered languages as (label, stored value), in menu order; each
    // label is the language's own name, the system's is translated.
    static std::vector<std::pair<QString, QString>> languages();

    void save();
    void set_close_correctly();
    // No path changes nothing.
    void set_last_study(const std::optional<QString>& path);
    // Written now, committed with the next commit.
    void update_last_solver_used(const QString& name);
    // The size of the last saved figure, written and committed now.
    void set_figure_size(double width_mm, double height_mm, int dpi, bool keep_ratio);

    // A copy: changing it changes nothing until it is set back.
    std::vector<ConfigSolverPtr> solvers() const { return _solvers; }
    void set_solvers(std::vector<ConfigSolverPtr> solvers) { _solvers = std::move(solvers); }

    bool backup_enable = true;
    QString backup_frequence = QStringLiteral("00:15:00");
    QString editor = QStringLiteral("editor @file");
    QString lang;
    // The default coefficients offered beside each study's own list; the
    // list has no study status.
    std::shared_ptr<StricklersList> stricklers = std::make_shared<StricklersList>();
    QString last_study;
    bool close_correctly = false;
    QString last_solver_name;
    bool debug = false;
    // Saved figures: A4 width at print resolution, the height following
    // the plot's proportions unless `figure_keep_ratio` is off.
    double figure_width_mm = 210;
    double figure_height_mm = 148;
    int figure_dpi = 300;
    bool figure_keep_ratio = true;

protected:
    void _create() override;
    void _update() override;
    void _save() override;
    void _load() override;

private:
    void set_defaults();
    void write_key(const QString& key, const QString& value);
    void migrate(int release);

    std::vector<ConfigSolverPtr> _solvers;
};
