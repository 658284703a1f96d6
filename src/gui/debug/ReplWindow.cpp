/*
 * Runs JavaScript typed into a code editor and shows the outcome in a text pane. The constructor
 * fills the engine's global object with the windows and with small wrappers around the study and
 * the configuration; the form's button then calls eval_command(). One engine serves the window's
 * whole life, so global variables declared by one script remain for the next.
 */
#include "gui/debug/ReplWindow.h"

#include "core/config/Config.h"
#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/framework/table/TaveloCodeEditor.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QQmlEngine>
#include <QTextEdit>

namespace {

// What the console sees of the study and of the configuration: plain
// properties, read live at each access.
class StudyScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString filename READ filename)
    Q_PROPERTY(bool saved READ saved)
    Q_PROPERTY(int nodes READ nodes)
    Q_PROPERTY(int reaches READ reaches)
public:
    StudyScript(Study* study, QObject* parent)
        : QObject(parent)
        , _study(study)
    {
    }
    QString name() const { return _study->name(); }
    // A study without a filename reads as an empty string.
    QString filename() const { return _study->filename().value_or(QString()); }
    bool saved() const { return _study->is_saved(); }
    int nodes() const { return _study->river()->nodes_counts(); }
    int reaches() const { return _study->river()->edges_counts(); }

private:
    // Not owned; the getters use it unchecked, so the study must outlive this wrapper.
    Study* _study;
};

class ConfigScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString last_study READ last_study)
    Q_PROPERTY(bool debug READ debug)
    Q_PROPERTY(QString backup_frequence READ backup_frequence)
    Q_PROPERTY(QStringList solvers READ solvers)
public:
    ConfigScript(Config* config, QObject* parent)
        : QObject(parent)
        , _config(config)
    {
    }
    QString last_study() const { return _config->last_study; }
    bool debug() const { return _config->debug; }
    QString backup_frequence() const { return _config->backup_frequence; }
    QStringList solvers() const
    {
        // The list is rebuilt at each access and holds names only, so changing it in a script
        // leaves the configuration as it is.
        QStringList names;
        for (const ConfigSolverPtr& solver : _config->solvers())
            names << solver->name();
        return names;
    }

private:
    Config* _config;
};

}

QVector<FormObject> ReplWindow::form_objects()
{
    // These names must match the find() calls in the constructor and in eval_command().
    return { { &QHBoxLayout::staticMetaObject, QStringLiteral("horizontalLayout") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton") },
        { &QTextEdit::staticMetaObject, QStringLiteral("textEdit") } };
}

ReplWindow::ReplWindow(Study* study, Config* config, QWidget* parent)
    : TaveloWindow(window_class<ReplWindow>(), QCoreApplication::translate("Debug", "Debug REPL"), study, config,
        std::make_shared<MainTranslate>(), parent)
    , _editor(new TaveloCodeEditor(this))
{
    _set_title();
    // The editor is created in code, not by the form, so it is placed here: index 0 puts it ahead
    // of the form's own items.
    if (auto* layout = find<QHBoxLayout>(QStringLiteral("horizontalLayout")))
        layout->insertWidget(0, _editor, 1);
    // The wrapped windows belong to Qt, never to the script engine.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    if (parent)
        QQmlEngine::setObjectOwnership(parent, QQmlEngine::CppOwnership);
    QJSValue global = _engine.globalObject();
    global.setProperty(QStringLiteral("window"), _engine.newQObject(this));
    global.setProperty(QStringLiteral("main"), _engine.newQObject(parent));
    // The wrappers are children of this window, so Qt deletes them with it and the engine does not
    // collect them. Without a study or a configuration, that global stays undefined.
    if (study)
        global.setProperty(QStringLiteral("study"), _engine.newQObject(new StudyScript(study, this)));
    if (config)
        global.setProperty(QStringLiteral("config"), _engine.newQObject(new ConfigScript(config, this)));
    connect(find<QPushButton>(QStringLiteral("pushButton")), &QPushButton::clicked, this, [this] { eval_command(); });
}

void ReplWindow::eval_command()
{
    const QString code = _editor->text();
    logger::debug(QStringLiteral("User debug command : \n%1").arg(code));
    auto* output = find<QTextEdit>(QStringLiteral("textEdit"));
    // Escaping shows "a<b" as text instead of letting the pane read a tag.
    output->append(QStringLiteral("<font color=\"grey\"> # ") + code.toHtmlEscaped() + QStringLiteral(" #</font>"));
    // The call returns only when the script ends, and the window does not respond until then.
    const QJSValue result = _engine.evaluate(code);
    // An Error thrown by the script arrives here as the returned value, not as a C++ exception.
    if (result.isError())
        output->append(
            QStringLiteral("<font color=\"red\">") + result.toString().toHtmlEscaped() + QStringLiteral("</font>"));
    else
        output->append(result.toString().toHtmlEscaped());
}

#include "ReplWindow.moc"
