#pragma once

#include "core/checker/AbstractModelChecker.h"
#include "core/config/Config.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <QTemporaryDir>

class ApplicationWindow;
class CheckListWorker;
class QLabel;
class QStandardItemModel;
class QThread;

// The checks of the study and of the chosen solver, run before the solver.
// Without an error it hands over to the run (and closes itself when opened
// with autorun).
class CheckListWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "CheckList";
    static constexpr const char* _tavelo_name = "Check list";
    static QVector<FormObject> form_objects();

    CheckListWindow(bool autorun, Study* study, Config* config, ConfigSolverPtr solver, ApplicationWindow* parent);
    ~CheckListWindow() override;

    struct Row {
        QString name;
        checker::STATUS status;
        QString summary;
        QString message;
    };
    const QVector<Row>& rows() const { return _rows; }
    bool is_running() const { return _running; }

    void retry();
    void accept_run();

protected:
    // The worker goes with the window: the study it reads may go next.
    void closeEvent(QCloseEvent* event) override;

private:
    void start_worker();
    void stop_worker();
    void on_message(const QString& text);
    void end();
    void update_table();
    void update_status_bar();

    bool _autorun;
    ConfigSolverPtr _solver;
    ApplicationWindow* _main;
    Checkers _checkers;
    QVector<Row> _rows;
    QStandardItemModel* _model;
    QLabel* _status_label;
    // Where the copies of the study the checks read are written.
    QTemporaryDir _copies;
    QThread* _thread = nullptr;
    CheckListWorker* _worker = nullptr;
    bool _running = false;
};
