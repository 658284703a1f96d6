#pragma once

#include <memory>

// Whether the study changed since its last save; one per study, shared by
// every model object of it.
class SavedStatus {
public:
    bool is_saved() const { return _saved; }
    void save();
    void modified() { _saved = false; }

private:
    bool _saved = true;
};

using SavedStatusPtr = std::shared_ptr<SavedStatus>;

// Most changes mark a status that may be absent (the configuration's lists).
inline void mark_modified(const SavedStatusPtr& status)
{
    if (status)
        status->modified();
}
