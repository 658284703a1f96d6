#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

#include "core/results/Results.h"

#include <QObject>
#include <functional>
#include <optional>

class QThread;
class QTimer;

// Runs its one task in a thread of its own and says when it has returned.
class ReadingResultsWorker : public QObject {
    Q_OBJECT
public:
    explicit ReadingResultsWorker(std::function<void()> reading)
        : _reading(std::move(reading))
    {
    }
    void process();

signals:
    void finished();

private:
    std::function<void()> _reading;
};

// A small modal dialog with a spinner while the caller's reading function
// runs in a worker thread; it closes once the reading has returned. The
// reading stores its results where the caller looks for them afterwards.
class ReadingResultsDialog : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "DialogReadingResults";
    static constexpr const char* _tavelo_name = "Reading results";
    static QVector<FormObject> form_objects();
    static const QString spinner;

    // Why these results cannot be shown, for the user: no reading, a BIN
    // file missing, empty, cut short or of another program, no saved time,
    // or a sediment file that was started and not read through. None when
    // they can be shown.
    static std::optional<QString> problem(const Results* results);
    // Reads behind the dialog; null, after a box that says why, when the
    // results cannot be shown.
    static ResultsPtr read(QWidget* parent, const std::function<ResultsPtr()>& reading);

    explicit ReadingResultsDialog(std::function<void()> reading, QWidget* parent = nullptr);
    ~ReadingResultsDialog() override;

    // Shows the dialog modally and returns once the reading has ended.
    int exec() override;
    bool running() const { return _thread != nullptr; }
    QString spinner_text() const;

    // The reading cannot be abandoned half way: the results would come
    // into no one's hands. Escape and the close box wait for its end.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void advance();
    void end();

    std::function<void()> _reading;
    QThread* _thread = nullptr;
    ReadingResultsWorker* _worker = nullptr;
    QTimer* _spinner_timer;
    int _spinner_step = 0;
};
