#pragma once

#include "core/model/study/StudySave.h"

#include <QObject>
#include <atomic>
#include <memory>

class QThread;

// Writes one recorded study save on a worker thread, so the window stays
// live while the file is made; the window ends the save on its own thread
// once `finished` comes (Study::end_save).
class BackgroundSave : public QObject {
    Q_OBJECT
public:
    explicit BackgroundSave(std::unique_ptr<StudySave> save, QObject* parent = nullptr);
    // Waits for the thread: the save it writes from dies with this object.
    ~BackgroundSave() override;

    StudySave& save() const { return *_save; }
    void start();
    // Blocks until the file is written or given up.
    void wait();
    // The statements written so far, from any thread.
    int done() const { return _done.load(std::memory_order_relaxed); }
    // Whether the file was written; meaningful once finished.
    bool written() const { return _written; }

signals:
    void finished();

private:
    std::unique_ptr<StudySave> _save;
    QThread* _thread;
    std::atomic<int> _done { 0 };
    bool _written = false;
};
