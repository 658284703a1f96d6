/*
 * Edits the application settings in a dialog. Changes to solvers and Strickler values go to
 * _solvers and _stricklers, and accept() hands them to the Config together with the values read
 * from the other widgets, then saves. The solver table is a plain view rebuilt from _solvers after
 * each change, so its row numbers serve as indexes into that list; the Strickler table has an
 * editing model with undo. Debug mode is the exception, as its shortcut changes the Config at
 * once.
 */
#include "gui/configure/ConfigureWindow.h"

#include "core/solver/SolverRegistry.h"
#include "core/tools/Logger.h"
#include "gui/configure/ConfigureSolverWindow.h"
#include "gui/configure/DefaultStricklerList.h"
#include "gui/framework/table/TaveloTableModelOf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>

// The window looks up "table_headers" and "strickler_headers" by name and dereferences the result,
// so both must be registered here under these names. The keys of "strickler_headers" also select
// the columns of the Strickler model.
ConfigureTranslate::ConfigureTranslate()
{
    add("Configure", QStringLiteral("Configure"), "Configure");
    add("Configure", QStringLiteral("edit_solver"), "Edit solver");
    add("Configure", QStringLiteral("add_solver"), "Add a new solver");
    add_sub(QStringLiteral("table_headers"), "Configure", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), "Configure", QStringLiteral("type"), "Type");
    add_sub(QStringLiteral("table_headers"), "Configure", QStringLiteral("description"), "Description");
    add_sub(QStringLiteral("strickler_headers"), "Configure", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("strickler_headers"), "Configure", QStringLiteral("minor"), "Main channel");
    add_sub(QStringLiteral("strickler_headers"), "Configure", QStringLiteral("medium"), "Floodway");
    add_sub(QStringLiteral("strickler_headers"), "Configure", QStringLiteral("comment"), "Comment");
}

QVector<FormObject> ConfigureWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView_solver") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_solver_add") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_solver_edit") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_solver_del") },
        { &QTableView::staticMetaObject, QStringLiteral("tableView_stricklers") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_stricklers_add") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_stricklers_del") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_stricklers_sort") },
        { &QCheckBox::staticMetaObject, QStringLiteral("checkBox_backup") },
        { &QTimeEdit::staticMetaObject, QStringLiteral("timeEdit_backup_frequence") },
        { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_editor_cmd") },
        { &QComboBox::staticMetaObject, QStringLiteral("comboBox_language") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

ConfigureWindow::ConfigureWindow(Config* config, QWidget* parent)
    : TaveloDialog(window_class<ConfigureWindow>(), QCoreApplication::translate("Configure", "Configure"), nullptr,
        config, std::make_shared<ConfigureTranslate>(), parent)
    , _solvers(config->solvers())
    , _stricklers(std::make_shared<DefaultStricklerList>(*config->stricklers))
    , _solver_model(new QStandardItemModel(this))
{
    _set_title();
    auto* solver_view = find<QTableView>(QStringLiteral("tableView_solver"));
    solver_view->setModel(_solver_model);
    solver_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    solver_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    solver_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    update_solver_table();

    const OrderedTexts* headers = trad()->get_dict(QStringLiteral("strickler_headers"));
    // The conversions are attached by column key: "minor" and "medium" go through to_real, while
    // "name" and "comment" are given none. A key renamed in ConfigureTranslate has to be renamed
    // here too.
    _stricklers_model = make_table_model<TaveloTableModelOf<DefaultStricklerList>>(_stricklers,
        find<QTableView>(QStringLiteral("tableView_stricklers")), *headers, headers->keys(),
        QMap<QString, Conversion> { { QStringLiteral("minor"), &to_real }, { QStringLiteral("medium"), &to_real } },
        undo_stack(), _trad);

    set_check_box(QStringLiteral("checkBox_backup"), config->backup_enable);
    set_time_edit(QStringLiteral("timeEdit_backup_frequence"), config->backup_frequence);
    set_line_edit_text(QStringLiteral("lineEdit_editor_cmd"), config->editor);
    auto* language = find<QComboBox>(QStringLiteral("comboBox_language"));
    // The code travels as item data, which is what accept() reads back; the label is only for
    // display. count() - 1 is the item just added. When no code equals config->lang, the current
    // item is left as it is.
    for (const auto& [label, code] : Config::languages()) {
        language->addItem(code.isEmpty() ? QCoreApplication::translate("Configure", "System") : label, code);
        if (code == config->lang)
            language->setCurrentIndex(language->count() - 1);
    }

    const std::pair<const char*, void (ConfigureWindow::*)()> buttons[] = {
        { "pushButton_solver_add", &ConfigureWindow::add_solver },
        { "pushButton_solver_edit", &ConfigureWindow::edit_solver },
        { "pushButton_solver_del", &ConfigureWindow::delete_solver },
        { "pushButton_stricklers_add", &ConfigureWindow::add_strickler },
        { "pushButton_stricklers_del", &ConfigureWindow::delete_strickler },
        { "pushButton_stricklers_sort", &ConfigureWindow::sort_stricklers },
    };
    for (const auto& [name, operation] : buttons) {
        // Before C++20 a lambda cannot capture a structured binding, hence the plain copy. The
        // slot then calls the member function through run_action().
        const auto op = operation;
        connect(find<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
    auto* debug = new QShortcut(QKeySequence(QStringLiteral("Ctrl+G")), this);
    connect(debug, &QShortcut::activated, this, [this] { toggle_debug(); });
    auto* box = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &ConfigureWindow::accept);
    connect(box, &QDialogButtonBox::rejected, this, &ConfigureWindow::reject);
}

ConfigureWindow::~ConfigureWindow() = default;

void ConfigureWindow::update_solver_table()
{
    const OrderedTexts* headers = trad()->get_dict(QStringLiteral("table_headers"));
    // clear() drops the header labels and the selection as well as the rows, so the labels are set
    // again and no solver stays selected after a change.
    _solver_model->clear();
    QStringList labels;
    for (const QString& key : headers->keys())
        labels << *headers->value(key);
    _solver_model->setHorizontalHeaderLabels(labels);
    for (const ConfigSolverPtr& solver : _solvers) {
        const QString type = solver_long_name().value(solver->type(), solver->type());
        // The items are in the fixed order name, type, description, and the keys of
        // "table_headers" must come in that order for the labels to fit. A type without a long
        // name is shown by its key.
        _solver_model->appendRow(
            { new QStandardItem(solver->name()), new QStandardItem(type), new QStandardItem(solver->description()) });
    }
}

QVector<int> ConfigureWindow::selected_solver_rows() const
{
    QVector<int> rows;
    const auto* view = find<QTableView>(QStringLiteral("tableView_solver"));
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model does not promise row order, and delete_solver() needs ascending rows to
    // walk them backwards.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ConfigureWindow::add_solver()
{
    ConfigureSolverWindow dialog(nullptr, config(), this);
    // A cancelled dialog has built no solver, and the list is left unchanged.
    if (dialog.exec() != QDialog::Accepted || !dialog.solver())
        return;
    _solvers.push_back(dialog.solver());
    update_solver_table();
}

void ConfigureWindow::edit_solver()
{
    // Opens one dialog after another for the selected rows. Cancelling one keeps that solver and
    // goes on to the next. Replacing an entry moves no other, so the remaining row numbers stay
    // right until the table is rebuilt after the loop.
    for (int row : selected_solver_rows()) {
        ConfigureSolverWindow dialog(_solvers[row], config(), this);
        if (dialog.exec() == QDialog::Accepted && dialog.solver())
            _solvers[row] = dialog.solver();
    }
    update_solver_table();
}

void ConfigureWindow::delete_solver()
{
    const QVector<int> rows = selected_solver_rows();
    // Erases from the highest row down so that the rows still to come keep their numbers. With
    // rows 1 and 3 of five selected, erasing 1 first would move the old row 4 to position 3, and
    // that one would be lost instead.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        _solvers.erase(_solvers.begin() + *it);
    update_solver_table();
}

void ConfigureWindow::add_strickler()
{
    const QVector<int> rows = _stricklers_model->selected_rows();
    // The model is given the first selected row as position, or 0 when none is selected.
    _stricklers_model->add(rows.isEmpty() ? 0 : rows.first());
}

void ConfigureWindow::delete_strickler() { _stricklers_model->delete_(_stricklers_model->selected_rows()); }

void ConfigureWindow::sort_stricklers() { _stricklers_model->sort(false); }

// Writes to the Config directly, without waiting for accept(), and does not save it. The signal
// comes last, so its receivers already find the new value.
void ConfigureWindow::toggle_debug()
{
    config()->debug = !config()->debug;
    logger::info(
        QStringLiteral("Debug mode set : %1").arg(config()->debug ? QStringLiteral("True") : QStringLiteral("False")));
    emit debug_toggled();
}

void ConfigureWindow::accept()
{
    Config* conf = config();
    // Every setting is assigned before the update is propagated and the Config saved, so both work
    // from the complete new set. The base class accept() comes last, once nothing is left to read
    // from the widgets.
    conf->set_solvers(_solvers);
    conf->backup_enable = get_check_box(QStringLiteral("checkBox_backup"));
    conf->backup_frequence = get_time_edit(QStringLiteral("timeEdit_backup_frequence"));
    conf->stricklers = _stricklers->values();
    conf->editor = get_line_edit_text(QStringLiteral("lineEdit_editor_cmd"));
    conf->lang = find<QComboBox>(QStringLiteral("comboBox_language"))->currentData().toString();
    _propagate_update(Modules::CONFIG);
    conf->save();
    TaveloDialog::accept();
}
