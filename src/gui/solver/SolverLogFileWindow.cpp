/*
 * Shows a log file in a plain text view and hands its path to an external editor. The constructor
 * connects the two actions and then calls revert(), so the first display and each reload run
 * through the same code. The view holds an edited copy, with line ends trimmed and names added,
 * while the editor opens the file itself.
 */
#include "gui/solver/SolverLogFileWindow.h"

#include "core/config/Config.h"
#include "core/solver/SolverMessages.h"
#include "core/tools/CommandLine.h"
#include "core/tools/Logger.h"
#include "core/tools/RegularFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QShortcut>
#include <QStatusBar>

QVector<FormObject> SolverLogFileWindow::form_objects()
{
    // The constructor and revert() find the widgets by these names, so both places must change
    // together.
    return { { &QPlainTextEdit::staticMetaObject, QStringLiteral("textEdit") },
        { &QAction::staticMetaObject, QStringLiteral("action_revert") },
        { &QAction::staticMetaObject, QStringLiteral("action_open_in_editor") } };
}

SolverLogFileWindow::SolverLogFileWindow(
    Study* study, Config* config, const QString& file, QWidget* parent, std::shared_ptr<const SolverMessages> names)
    : TaveloWindow(window_class<SolverLogFileWindow>(),
        QCoreApplication::translate("Solver", "Solver logs") + QStringLiteral(" - ") + file, study, config,
        std::make_shared<MainTranslate>(), parent)
    , _file(file)
    , _names(std::move(names))
{
    // SolverLogWindow::log_file() looks for an open window by study, config and parent, so the
    // parent has to be part of this window's key.
    _hash_data << parent;
    _set_title();
    for (QShortcut* shortcut : { _undo_sc, _redo_sc, _paste_sc })
        shortcut->setEnabled(false);
    find<QPlainTextEdit>(QStringLiteral("textEdit"))->setUndoRedoEnabled(false);
    auto* editor = find<QAction>(QStringLiteral("action_open_in_editor"));
    // Set once, when the window opens; open_in_editor() reads the command afresh at each call.
    editor->setEnabled(config && !config->editor.trimmed().isEmpty());
    connect(find<QAction>(QStringLiteral("action_revert")), &QAction::triggered, this, [this] { revert(); });
    connect(editor, &QAction::triggered, this, [this] { open_in_editor(); });
    revert();
}

void SolverLogFileWindow::revert()
{
    auto* view = find<QPlainTextEdit>(QStringLiteral("textEdit"));
    // Cleared before the read, so that after a failure no old text stands under the error message.
    view->clear();
    QFile file(_file);
    QByteArray bytes;
    auto error = open_regular_file(file);
    if (!error)
        error = read_regular_file(file, bytes);
    if (error) {
        statusBar()->showMessage(
            QCoreApplication::translate("Solver", "Cannot read “%1”: %2").arg(_file, *error));
        return;
    }
    // One insertion for the whole file: a long run's log has millions of lines.
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // A final line feed leaves an empty last piece: "a\nb\n" splits into "a", "b" and "". Only
    // that one goes; blank lines before it stay.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    // This also takes the carriage return that a CR LF line end leaves after the split.
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    for (QString& line : lines) {
        line.remove(trailing);
        if (_names)
            line = _names->with_names(line);
    }
    view->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList SolverLogFileWindow::editor_words(const QString& command, const QString& file)
{
    // Split as the solver commands are: quotes keep an editor's path with
    // blanks in it one word.
    QStringList words;
    for (const QString& word : parse_command_line(command))
        if (!word.isEmpty())
            words << word;
    // Replaced after the split, so a path with blanks stays one argument: "edit @file" with "/my
    // run/a.log" gives the two words "edit" and "/my run/a.log". The path goes in only where
    // "@file" stands.
    for (QString& word : words)
        word.replace(QStringLiteral("@file"), file);
    return words;
}

bool SolverLogFileWindow::open_in_editor()
{
    const QStringList words = editor_words(_config ? _config->editor : QString(), _file);
    // Without a word there is no program to name, and first() needs a list that is not empty.
    if (words.isEmpty())
        return false;
    if (!QProcess::startDetached(words.first(), words.mid(1))) {
        logger::error(QStringLiteral("Cannot start the editor '%1'").arg(words.first()));
        statusBar()->showMessage(
            QCoreApplication::translate("Solver", "Cannot start the editor “%1”").arg(words.first()), 5000);
        return false;
    }
    return true;
}
