/*
 * Edits one solver declaration in a dialog. The constructor fills the fields from an existing
 * solver or leaves them as they are for a new one, and the browse buttons write a chosen path into
 * the matching field. accept() does not change the solver it was given: it builds a new one from
 * the fields and keeps it in _built, which the caller reads after the dialog is accepted.
 */
#include "gui/configure/ConfigureSolverWindow.h"

#include "core/solver/SolverRegistry.h"
#include "gui/configure/ConfigureWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One row per step: path field, command field, browse button. The order input, solver, output is
// relied on by index in the constructor and in accept().
const char* const steps[][3] = {
    { "lineEdit_input", "lineEdit_input_cmd", "pushButton_input" },
    { "lineEdit_solver", "lineEdit_solver_cmd", "pushButton_solver" },
    { "lineEdit_output", "lineEdit_output_cmd", "pushButton_output" },
};

QString title_of(const ConfigSolverPtr& solver)
{
    // The title is needed while the base class is being constructed, before the dialog can offer
    // its own translations, so a local dictionary is used. The keys must exist in
    // ConfigureTranslate, since the result is dereferenced.
    const ConfigureTranslate trad;
    if (solver)
        return *trad[QStringLiteral("edit_solver")] + QStringLiteral(" - ") + solver->name();
    return *trad[QStringLiteral("add_solver")];
}

}

QVector<FormObject> ConfigureSolverWindow::form_objects()
{
    QVector<FormObject> objects { { &QComboBox::staticMetaObject, QStringLiteral("comboBox_solver") },
        { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_name") },
        { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_description") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
    for (const auto& step : steps) {
        objects << FormObject { &QLineEdit::staticMetaObject, QString::fromLatin1(step[0]) }
                << FormObject { &QLineEdit::staticMetaObject, QString::fromLatin1(step[1]) }
                << FormObject { &QPushButton::staticMetaObject, QString::fromLatin1(step[2]) };
    }
    return objects;
}

ConfigureSolverWindow::ConfigureSolverWindow(const ConfigSolverPtr& solver, Config* config, QWidget* parent)
    : TaveloDialog(window_class<ConfigureSolverWindow>(), title_of(solver), nullptr, config,
        std::make_shared<ConfigureTranslate>(), parent)
{
    _hash_data << solver.get();
    _set_title();
    // The types must be in the list before the solver's own type can be selected in it.
    combobox_add_items(QStringLiteral("comboBox_solver"), solver_type_list().keys());
    if (solver) {
        set_combobox_text(QStringLiteral("comboBox_solver"), solver->type());
        set_line_edit_text(QStringLiteral("lineEdit_name"), solver->name());
        set_line_edit_text(QStringLiteral("lineEdit_description"), solver->description());
        // Same order as steps: values[1] goes into the fields of steps[1], the solver step.
        const QString values[][2] = { { solver->path_input(), solver->cmd_input() },
            { solver->path_solver(), solver->cmd_solver() }, { solver->path_output(), solver->cmd_output() } };
        for (int i = 0; i < 3; ++i) {
            set_line_edit_text(QString::fromLatin1(steps[i][0]), values[i][0]);
            set_line_edit_text(QString::fromLatin1(steps[i][1]), values[i][1]);
        }
    }
    for (const auto& step : steps) {
        const QString target = QString::fromLatin1(step[0]);
        // The field name is captured by value because target ends with each turn of the loop.
        connect(find<QPushButton>(QString::fromLatin1(step[2])), &QPushButton::clicked, this,
            [this, target] { browse(target); });
    }
    auto* buttons = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ConfigureSolverWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ConfigureSolverWindow::reject);
}

void ConfigureSolverWindow::browse(const QString& line_edit)
{
    file_dialog(this, [this, line_edit](const QStringList& paths) {
        // No chosen path leaves the field's text as it was; of several, the first is taken.
        if (!paths.isEmpty())
            set_line_edit_text(line_edit, paths.first());
        return QVariant();
    });
}

// Builds the solver and closes the dialog. Each early return skips the base accept(), so the
// dialog stays open with its fields intact and _built is unchanged.
void ConfigureSolverWindow::accept()
{
    const QString name = get_line_edit_text(QStringLiteral("lineEdit_name"));
    if (name.isEmpty()) {
        message_box(this, QCoreApplication::translate("Configure", "A solver need a name"),
            QCoreApplication::translate("Configure", "Please give a name to your solver"));
        return;
    }
    const auto type = solver_type_list().constFind(get_combobox_text(QStringLiteral("comboBox_solver")));
    if (type == solver_type_list().constEnd())
        return;
    // make() is chosen by the selected type, but only a CommandLineSolver can take the paths and
    // commands set below.
    auto solver = std::dynamic_pointer_cast<CommandLineSolver>(type->make(name));
    if (!solver)
        return;
    solver->set_description(get_line_edit_text(QStringLiteral("lineEdit_description")));
    const auto path = [this](int i) { return get_line_edit_text(QString::fromLatin1(steps[i][0])); };
    const auto cmd = [this](int i) { return get_line_edit_text(QString::fromLatin1(steps[i][1])); };
    solver->set_input(path(0), cmd(0));
    solver->set_solver(path(1), cmd(1));
    solver->set_output(path(2), cmd(2));
    // Set before the base accept() closes the dialog, so the caller finds it once exec() returns.
    _built = solver;
    TaveloDialog::accept();
}
