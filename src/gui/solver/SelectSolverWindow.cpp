/*
 * Lets the user pick one of the configured solvers and keeps the choice in _solver. The
 * constructor fills the combo box with texts built from name and type, and accept() takes the name
 * back out of the chosen text to find the solver, so both must agree on the separator.
 */
#include "gui/solver/SelectSolverWindow.h"

#include "core/solver/CommandLineSolver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

namespace {

const QString separator = QStringLiteral(" - ");

}

QVector<FormObject> SelectSolverWindow::form_objects()
{
    return { { &QComboBox::staticMetaObject, QStringLiteral("comboBox") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_run") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_cancel") } };
}

SelectSolverWindow::SelectSolverWindow(Study* study, Config* config, QWidget* parent)
    : TaveloDialog(window_class<SelectSolverWindow>(), QCoreApplication::translate("Solver", "Select solver"), study,
        config, nullptr, parent)
{
    _set_title();
    auto* combo = find<QComboBox>(QStringLiteral("comboBox"));
    int last = -1;
    for (const ConfigSolverPtr& solver : config->solvers()) {
        // The count before addItem is the index the new entry will get. Only the first solver with
        // the remembered name is taken.
        if (last < 0 && solver->name() == config->last_solver_name)
            last = combo->count();
        combo->addItem(solver->name() + separator + QStringLiteral("(") + solver->type() + QStringLiteral(")"));
    }
    if (last >= 0)
        combo->setCurrentIndex(last);
    auto* run = find<QPushButton>(QStringLiteral("pushButton_run"));
    run->setEnabled(combo->count() > 0);
    connect(run, &QPushButton::clicked, this, &SelectSolverWindow::accept);
    connect(find<QPushButton>(QStringLiteral("pushButton_cancel")), &QPushButton::clicked, this,
        &SelectSolverWindow::reject);
}

void SelectSolverWindow::accept()
{
    const QString text = find<QComboBox>(QStringLiteral("comboBox"))->currentText();
    // The last separator is the one sought because a name may contain it too: "A - B - (type)"
    // gives the name "A - B".
    const int end = text.lastIndexOf(separator);
    if (end < 0)
        return;
    const QString name = text.left(end);
    for (const ConfigSolverPtr& solver : _config->solvers())
        if (solver->name() == name) {
            _solver = solver;
            break;
        }
    // Without a match the dialog stays open and the remembered solver is unchanged.
    if (!_solver)
        return;
    _config->update_last_solver_used(name);
    TaveloDialog::accept();
}
