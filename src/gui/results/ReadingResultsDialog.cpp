#include "gui/results/ReadingResultsDialog.h"

#include "core/tools/Logger.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>

namespace {

// Runs the reading on the worker thread and says when it is over.
class ReadingWorker : public QObject {
    Q_OBJECT
public:
    explicit ReadingWorker(std::function<void()> reading)
        : _reading(std::move(reading))
    {
    }

    void process()
    {
        try {
            _reading();
        } catch (const std::exception& error) {
            logger_exception(error);
        }
        emit done();
    }

signals:
    void done();

private:
    std::function<void()> _reading;
};

}

QVector<FormObject> ReadingResultsDialog::form_objects()
{
    return { { &QLabel::staticMetaObject, QStringLiteral("label_spinner") } };
}

const QString& ReadingResultsDialog::spinner()
{
    static const QString characters = QStringLiteral("-\\|/");
    return characters;
}

ReadingResultsDialog::ReadingResultsDialog(std::function<void()> reading, QWidget* parent)
    : TaveloDialog(window_class<ReadingResultsDialog>(),
        QCoreApplication::translate("Results", "Reading results"), nullptr, nullptr, nullptr, parent)
    , _reading(std::move(reading))
    , _spinner_timer(new QTimer(this))
{
    _set_title();
    setModal(true);
    set_label_text(QStringLiteral("label_spinner"), spinner().left(1));
    _spinner_timer->setInterval(150);
    connect(_spinner_timer, &QTimer::timeout, this, [this] {
        _step = (_step + 1) % spinner().size();
        set_label_text(QStringLiteral("label_spinner"), spinner().mid(_step, 1));
    });
}

ReadingResultsDialog::~ReadingResultsDialog()
{
    if (_thread) {
        _thread->quit();
        _thread->wait();
    }
}

void ReadingResultsDialog::showEvent(QShowEvent* event)
{
    TaveloDialog::showEvent(event);
    if (_thread)
        return;
    _thread = new QThread(this);
    auto* worker = new ReadingWorker(std::move(_reading));
    worker->moveToThread(_thread);
    connect(_thread, &QThread::started, worker, &ReadingWorker::process);
    connect(_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &ReadingWorker::done, this, [this] { end(); }, Qt::QueuedConnection);
    _spinner_timer->start();
    _thread->start();
}

void ReadingResultsDialog::closeEvent(QCloseEvent* event)
{
    if (!_done) {
        event->ignore();
        return;
    }
    TaveloDialog::closeEvent(event);
}

void ReadingResultsDialog::end()
{
    _done = true;
    _spinner_timer->stop();
    _thread->quit();
    _thread->wait();
    accept();
}

#include "ReadingResultsDialog.moc"
