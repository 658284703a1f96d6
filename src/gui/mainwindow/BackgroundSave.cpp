/*
 * Runs one recorded save on its own thread: the constructor prepares the thread, start() sets it
 * going and the finished signal reports its end. The threads share the atomic statement counter
 * and the success flag, which is set before the thread ends.
 */
#include "gui/mainwindow/BackgroundSave.h"

#include "core/tools/Logger.h"

#include <QThread>

BackgroundSave::BackgroundSave(std::unique_ptr<StudySave> save, QObject* parent)
    : QObject(parent)
    , _save(std::move(save))
{
    _thread = QThread::create([this] {
        // Nothing may escape a worker thread: what is thrown is logged and
        // counts as a failed save.
        try {
            _written = _save->write([this] { _done.fetch_add(1, std::memory_order_relaxed); });
        } catch (const std::exception& error) {
            logger_exception(error);
        } catch (...) {
            logger_exception(QStringLiteral("Unknown error while saving '%1'").arg(_save->path()));
        }
    });
    _thread->setParent(this);
    connect(_thread, &QThread::finished, this, &BackgroundSave::finished);
}

BackgroundSave::~BackgroundSave() { wait(); }

void BackgroundSave::start() { _thread->start(); }

// Returns at once when the thread was not started.
void BackgroundSave::wait() { _thread->wait(); }
