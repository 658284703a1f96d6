#pragma once

#include "core/geometry/Reach.h"
#include "core/meshing/MeshingWithOrvaZuvazadaDO.h"

#include <QUndoCommand>
#include <memory>
#include <optional>
#include <vector>

// An ST or M file read into the front of the reach. Redo after undo puts
// back the same cross-sections without reading the file again; a file that
// gave nothing leaves no command on the stack.
class ImportCommand : public QUndoCommand {
public:
    ImportCommand(ReachPtr reach, QString path);

    void redo() override;
    void undo() override;

    const std::vector<ProfileXYZPtr>& imported() const { return _imported; }

private:
    ReachPtr _reach;
    QString _path;
    bool _done = false;
    std::vector<ProfileXYZPtr> _imported;
};

// The reach meshed by the mesher program. The mesher runs once; undo and
// redo swap the cross-section lists it found and left.
class MeshingCommand : public QUndoCommand {
public:
    MeshingCommand(ReachPtr reach, std::shared_ptr<MeshingWithOrvaZuvazadaDO> mesher, MeshingOptions options);

    void redo() override;
    void undo() override;

    // Why the mesher left the reach as it was; none when it meshed.
    const std::optional<QString>& failure() const { return _failure; }

private:
    void show(const std::vector<ProfileXYZPtr>& profiles);

    ReachPtr _reach;
    std::shared_ptr<MeshingWithOrvaZuvazadaDO> _mesher;
    MeshingOptions _options;
    std::vector<ProfileXYZPtr> _previous;
    std::optional<std::vector<ProfileXYZPtr>> _meshed;
    std::optional<QString> _failure;
};
