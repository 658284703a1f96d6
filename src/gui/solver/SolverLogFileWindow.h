#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>

class SolverMessages;

// A log file of a run, shown as it is on disk with the study's names beside
// the codes of the export that ran (`names`), and openable in the user's
// text editor.
class SolverLogFileWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "SolverLogFile";
    static constexpr const char* _tavelo_name = "Solver logs";
    static QVector<FormObject> form_objects();

    SolverLogFileWindow(Study* study, Config* config, const QString& file, QWidget* parent,
        std::shared_ptr<const SolverMessages> names = nullptr);

    const QString& file() const { return _file; }
    // Reads the file again.
    void revert();
    // The configured editor on the file, started without a shell and not
    // waited for; false when it could not start.
    bool open_in_editor();
    // The editor command's words with "@file" replaced inside each one.
    static QStringList editor_words(const QString& command, const QString& file);

private:
    QString _file;
    std::shared_ptr<const SolverMessages> _names;
};
