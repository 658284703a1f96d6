#pragma once

#include <QtGlobal>
#include <memory>

// Whether the study changed since its last save; one per study, shared by
// every model object of it.
class SavedStatus {
public:
    bool is_saved() const { return _saved; }
    void save();
    void modified()
    {
        _saved = false;
        ++_changes;
    }
    // Counts the changes, so a save that wrote what the study was when it
    // began can tell whether the study is still that.
    quint64 changes() const { return _changes; }

private:
    bool _saved = true;
    quint64 _changes = 0;
};

using SavedStatusPtr = std::shared_ptr<SavedStatus>;

// Most changes mark a status that may be absent (the configuration's lists).
inline void mark_modified(const SavedStatusPtr& status)
{
    if (status)
        status->modified();
}
