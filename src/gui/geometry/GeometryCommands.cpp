/*
 * Each command does its costly work, reading a file or running the mesher, on the first redo() and
 * afterwards only puts kept cross-sections back. MeshingCommand takes the earlier list in its
 * constructor, so it must be built before the reach changes.
 */
#include "gui/geometry/GeometryCommands.h"

#include "core/tools/Logger.h"

ImportCommand::ImportCommand(ReachPtr reach, QString path)
    : _reach(std::move(reach))
    , _path(std::move(path))
{
}

void ImportCommand::redo()
{
    if (_done) {
        // Rising indexes rebuild the imported order at the front: the sections go in at 0, 1, 2,
        // each behind the one before.
        for (size_t i = 0; i < _imported.size(); ++i)
            _reach->insert_profile(int(i), _imported[i]);
        return;
    }
    _done = true;
    _imported = _reach->import_geometry(_path).value_or(std::vector<ProfileXYZPtr>());
    setObsolete(_imported.empty());
}

void ImportCommand::undo() { _reach->delete_profiles(_imported); }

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
    // Recorded after a failure too, so a later redo() never runs the mesher again.
    _meshed = _reach->profiles();
}

void MeshingCommand::undo() { show(_previous); }

// The lists keep the numbers they had in the reach.
void MeshingCommand::show(const std::vector<ProfileXYZPtr>& profiles)
{
    _reach->purge();
    _reach->set_profiles(profiles);
}
