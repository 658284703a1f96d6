#pragma once

#include "core/meshing/AMeshingTool.h"

#include <QStringList>
#include <optional>

// Meshes a reach with the solver distribution's mesher program: the reach
// goes out as an ST file and comes back from the M file the mesher writes.
// The mesher's failures are logged and leave the reach as it was.
class MeshingWithOrvaZuvazadaDO : public AMeshingTool {
public:
    static constexpr int default_time_limit_ms = 30000;

    // "orva8/zuvazadaDO" beside the installation directory.
    static QString default_executable();

    explicit MeshingWithOrvaZuvazadaDO(
        QString executable = default_executable(), int time_limit_ms = default_time_limit_ms);

    const QString& executable() const { return _executable; }
    // Why the last meshing left the reach as it was (the mesher's status
    // and error output, or the missing result), for the user; none when it
    // meshed.
    const std::optional<QString>& failure() const { return _failure; }

    // FileWriteError when the reach cannot be handed to the mesher.
    ReachPtr meshing(ReachPtr reach, const MeshingOptions& options = {}) override;

private:
    // False when the mesher ran and failed; a mesher that never started
    // counts as one that wrote nothing.
    bool run_mesher(const QStringList& arguments, const QString& directory);
    void import_meshed(Reach& reach, const QString& m_path);

    QString _executable;
    int _time_limit_ms;
    std::optional<QString> _failure;
};
