#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

#include <functional>

class QThread;
class QTimer;

// A reading of result files behind a spinner: the reading runs on a worker
// thread while the dialog, shown modally, keeps the windows painted. The
// reading function stores its results where its caller looks after exec().
class ReadingResultsDialog : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "DialogReadingResults";
    static constexpr const char* _tavelo_name = "Reading results";
    static QVector<FormObject> form_objects();

    ReadingResultsDialog(std::function<void()> reading, QWidget* parent);
    ~ReadingResultsDialog() override;

    // The spinner's characters, in turn.
    static const QString& spinner();

protected:
    // The reading starts with the modal loop, so that its end can close it.
    void showEvent(QShowEvent* event) override;
    // The reading cannot be cancelled: the dialog closes at its end, and
    // neither Escape nor the close box ends it sooner.
    void reject() override { }
    void closeEvent(QCloseEvent* event) override;

private:
    void end();

    std::function<void()> _reading;
    QThread* _thread = nullptr;
    QTimer* _spinner_timer;
    int _step = 0;
    bool _done = false;
};
