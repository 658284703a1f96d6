/*
 * Both commands swap whole lists of cross-section pointers in and out of the reach. The first redo
 * does the real work and keeps the list it leaves; later redos and undos only purge the reach and
 * set a kept list.
 */
#include "gui/geometry/GeometryCommands.h"

#include "core/tools/Logger.h"

ImportCommand::ImportCommand(ReachPtr reach, std::vector<ProfileXYZPtr> sections, Reach::Placement where)
    : _reach(std::move(reach))
    , _imported(std::move(sections))
    , _where(where)
{
}

void ImportCommand::redo()
{
    // The optional, not the list's size, tells a first redo from a later one, so an empty result
    // counts too.
    if (_after) {
        show(*_after);
        return;
    }
    // Read before placing, or undo would give back the new list.
    _before = _reach->profiles();
    _reach->place_profiles(_imported, _where);
    _after = _reach->profiles();
}

void ImportCommand::undo() { show(_before); }

// Each list keeps the numbers it had in the reach.
void ImportCommand::show(const std::vector<ProfileXYZPtr>& profiles)
{
    _reach->purge();
    _reach->set_profiles(profiles);
}

MeshingCommand::MeshingCommand(
    ReachPtr reach, std::shared_ptr<MeshingWithOrvaZuvazadaDO> mesher, MeshingOptions options)
    : _reach(std::move(reach))
    , _mesher(std::move(mesher))
    , _options(std::move(options))
    , _previous(_reach->profiles())
{
}

void MeshingCommand::redo()
{
    if (_meshed) {
        show(*_meshed);
        return;
    }
    try {
        _mesher->meshing(_reach, _options);
        _failure = _mesher->failure();
    } catch (const std::exception& error) {
        logger_exception(error);
        _failure = QString::fromUtf8(error.what());
    }
    // Kept after a failure too, so a later redo does not start the mesher again.
    _meshed = _reach->profiles();
}

void MeshingCommand::undo() { show(_previous); }

// The lists keep the numbers they had in the reach.
void MeshingCommand::show(const std::vector<ProfileXYZPtr>& profiles)
{
    _reach->purge();
    _reach->set_profiles(profiles);
}
