#pragma once

#include "core/geometry/Reach.h"
#include "core/meshing/MeshingWithOrvaZuvazadaDO.h"

#include <QUndoCommand>
#include <memory>
#include <optional>
#include <vector>

// Cross-sections read from an ST or M file take their place in the reach
// (Reach::Placement). Undo gives back the reach's list as it was; redo the
// list the first placing made, the same objects with the same KPs.
class ImportCommand : public QUndoCommand {
public:
    ImportCommand(ReachPtr reach, std::vector<ProfileXYZPtr> sections, Reach::Placement where);

    void redo() override;
    void undo() override;

    const std::vector<ProfileXYZPtr>& imported() const { return _imported; }

private:
    void show(const std::vector<ProfileXYZPtr>& profiles);

    ReachPtr _reach;
    std::vector<ProfileXYZPtr> _imported;
    Reach::Placement _where;
    std::vector<ProfileXYZPtr> _before;
    std::optional<std::vector<ProfileXYZPtr>> _after;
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
