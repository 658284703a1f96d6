/*
 * Runs a slow reading in a worker thread while a modal dialog turns a spinner, then decides
 * whether what was read can be shown. The static read() is the whole path: it wraps the caller's
 * function so that the result lands in a local variable, exec() starts the thread and enters the
 * dialog's event loop, the worker's finished() leads to end(), and problem() turns the results
 * into a message or into nothing. The non-null thread pointer is the one sign that a reading is
 * under way, and it keeps the dialog open until end() clears it.
 */
#include "gui/results/ReadingResultsDialog.h"

#include "core/tools/Logger.h"
#include "gui/results/ResultsTranslate.h"

#include "core/model/study/Study.h"
#include "gui/framework/WindowToolKit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QThread>
#include <QTimer>

// Runs in the worker thread. finished() is emitted after a failure too, because the dialog closes
// on that signal alone.
void ReadingResultsWorker::process()
{
    try {
        _reading();
    } catch (const std::exception& error) {
        // The caller finds no results and says so.
        logger_exception(error);
    } catch (...) {
        logger::error(QStringLiteral("Reading results: unknown error"));
    }
    emit finished();
}

const QString ReadingResultsDialog::spinner = QStringLiteral("-\\|/");

QVector<FormObject> ReadingResultsDialog::form_objects()
{
    return { { &QLabel::staticMetaObject, QStringLiteral("label_spinner") } };
}

ReadingResultsDialog::ReadingResultsDialog(std::function<void()> reading, QWidget* parent)
    : TaveloDialog(window_class<ReadingResultsDialog>(), QString(), nullptr, nullptr,
        std::make_shared<ResultsTranslate>(), parent)
    , _reading(std::move(reading))
    , _spinner_timer(new QTimer(this))
{
    _title = *(*trad())[QStringLiteral("Reading results")];
    _set_title();
    setModal(true);
    set_label_text(QStringLiteral("label_spinner"), spinner.left(1));
    _spinner_timer->setInterval(150);
    connect(_spinner_timer, &QTimer::timeout, this, [this] { advance(); });
}

ReadingResultsDialog::~ReadingResultsDialog()
{
    // Still set only if the dialog is destroyed before end() has run. The wait comes before the
    // delete, as process() may still be using the worker.
    if (_thread) {
        _thread->quit();
        _thread->wait();
        delete _worker;
    }
}

QString ReadingResultsDialog::spinner_text() const { return get_label_text(QStringLiteral("label_spinner")); }

void ReadingResultsDialog::advance()
{
    // Wraps round the four characters: step 3 is followed by (3 + 1) % 4 = 0.
    _spinner_step = (_spinner_step + 1) % spinner.size();
    set_label_text(QStringLiteral("label_spinner"), spinner.mid(_spinner_step, 1));
}

int ReadingResultsDialog::exec()
{
    _thread = new QThread(this);
    _worker = new ReadingResultsWorker(_reading);
    // An object with a parent cannot change threads, so the worker has none and is deleted by
    // hand.
    _worker->moveToThread(_thread);
    connect(_thread, &QThread::started, _worker, &ReadingResultsWorker::process);
    // Queued, so that end() runs in the dialog's thread; in the worker's own thread its wait()
    // would wait for itself.
    connect(_worker, &ReadingResultsWorker::finished, this, [this] { end(); }, Qt::QueuedConnection);
    _spinner_timer->start();
    _thread->start();
    return TaveloDialog::exec();
}

void ReadingResultsDialog::end()
{
    // The thread must have stopped before it and its worker are deleted, and the pointer is
    // cleared before accept() so that running() is already false when the dialog closes.
    _spinner_timer->stop();
    _thread->quit();
    _thread->wait();
    delete _worker;
    delete _thread;
    _thread = nullptr;
    _worker = nullptr;
    accept();
}

void ReadingResultsDialog::reject()
{
    if (!running())
        TaveloDialog::reject();
}

void ReadingResultsDialog::closeEvent(QCloseEvent* event)
{
    if (running()) {
        event->ignore();
        return;
    }
    TaveloDialog::closeEvent(event);
}

namespace {

// The smallest first record: its two markers and three numbers.
constexpr qint64 header_bytes = 20;

QString file_of(const Results& results, const char* extension)
{
    return QDir(results.repertory()).filePath(results.name() + QLatin1Char('.') + QLatin1String(extension));
}

}

std::optional<QString> ReadingResultsDialog::problem(const Results* results)
{
    if (!results)
        return QCoreApplication::translate("Results", "The results could not be read; the log tells why.");
    const QString bin = QDir::toNativeSeparators(file_of(*results, "BIN"));
    const QFileInfo bin_file(bin);
    // Without a "timestamps" entry the file itself is examined. Existence is tested before size,
    // because a missing file also reports a size of 0.
    if (!results->has(QStringLiteral("timestamps"))) {
        if (!bin_file.exists())
            return QCoreApplication::translate("Results", "There is no result file %1: run the solver first.").arg(bin);
        if (bin_file.size() == 0)
            return QCoreApplication::translate("Results", "The result file %1 is empty.").arg(bin);
        return QCoreApplication::translate(
            "Results", "The result file %1 is cut short or is not a result file of this solver.")
            .arg(bin);
    }
    const auto times = results->times(QStringLiteral("timestamps"));
    if (!times || times->empty())
        return QCoreApplication::translate("Results", "The result file %1 holds no saved time: there is nothing to show.")
            .arg(bin);
    const QString gra = QDir::toNativeSeparators(file_of(*results, "GRA"));
    const QFileInfo gra_file(gra);
    // A file of 12 bytes counts as started although no version was read from it; one of 20 bytes
    // or more counts only with a version.
    const bool gra_started = results->has(QStringLiteral("gra_solver_version"))
        || (gra_file.exists() && gra_file.size() < header_bytes);
    if (results->study().river()->has_sediment() && gra_file.exists() && gra_started
        && !results->has(QStringLiteral("sediment_timestamps")))
        return QCoreApplication::translate(
            "Results", "The sediment file %1 is empty, cut short or is not a sediment file of this solver.")
            .arg(gra);
    return std::nullopt;
}

ResultsPtr ReadingResultsDialog::read(QWidget* parent, const std::function<ResultsPtr()>& reading)
{
    ResultsPtr results;
    // The function writes to the local variable from the worker thread. It is read again only
    // after exec() returns, when end() has waited for that thread.
    ReadingResultsDialog dialog([&] { results = reading(); }, parent);
    dialog.exec();
    if (const auto why = problem(results.get())) {
        logger::error(*why);
        WindowToolKit::message_box(
            parent, QCoreApplication::translate("Results", "The results cannot be shown"), *why);
        return nullptr;
    }
    return results;
}
