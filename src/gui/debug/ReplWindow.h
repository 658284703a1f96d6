#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <QJSEngine>

class TaveloCodeEditor;

// The developer console: evaluates JavaScript with the window, the study,
// the configuration and the main window reachable as "window", "study",
// "config" and "main".
class ReplWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "DebugRepl";
    static constexpr const char* _tavelo_name = "Debug REPL";
    static QVector<FormObject> form_objects();

    ReplWindow(Study* study, Config* config, QWidget* parent = nullptr);

    TaveloCodeEditor* editor() const { return _editor; }
    // Evaluates the editor's text and echoes code and result.
    void eval_command();

private:
    TaveloCodeEditor* _editor;
    QJSEngine _engine;
};
