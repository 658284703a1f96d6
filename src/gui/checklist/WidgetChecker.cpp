/*
 * Queues checks and runs them one at a time from a zero-interval timer, redrawing after each.
 * update() chooses what to queue from the modules that changed and starts the timer; run_next()
 * takes one check per timeout and stops the timer when nothing is left. The table shows one
 * combined status per cell, one list shows the checks of the selected cells and the other those
 * with an error or a warning. All three are read from _checkers, so they show the state run_next()
 * left there.
 */
#include "gui/checklist/WidgetChecker.h"

#include "core/model/study/Study.h"
#include "core/solver/SolverRegistry.h"
#include "gui/checklist/CheckerDisplay.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

using checker::STATUS;

QVector<FormObject> WidgetChecker::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView_checker") },
        { &QListView::staticMetaObject, QStringLiteral("listView_current") },
        { &QListView::staticMetaObject, QStringLiteral("listView_errors") } };
}

WidgetChecker::WidgetChecker(Study* study, Config* config, QWidget* parent)
    : TaveloWidget(parent, _tavelo_ui)
    , _study(study)
    , _checkers(Study::checkers())
    , _columns { QStringLiteral("study") }
    , _worker(new QTimer(this))
    , _table(new QStandardItemModel(this))
    , _current(new QStandardItemModel(this))
    , _errors(new QStandardItemModel(this))
{
    Q_UNUSED(config);
    const auto& types = solver_type_list();
    for (auto it = types.constBegin(); it != types.constEnd(); ++it) {
        // The key heads the column and is also what cell_checkers() compares with check->solver();
        // a check whose solver() equals no key appears in no cell.
        _columns << it.key();
        for (const CheckerPtr& check : it->checkers())
            _checkers.push_back(check);
    }

    auto* view = find<QTableView>(QStringLiteral("tableView_checker"));
    view->setModel(_table);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (const auto& [name, model] : { std::pair { "listView_current", _current }, std::pair { "listView_errors", _errors } }) {
        auto* list = find<QListView>(QString::fromLatin1(name));
        list->setModel(model);
        // The messages are sentences: they wrap rather than end in "...".
        list->setWordWrap(true);
        list->setTextElideMode(Qt::ElideNone);
    }
    update_table();
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { update_current(); });

    // One check per turn of the event loop keeps the window responsive.
    _worker->setInterval(0);
    connect(_worker, &QTimer::timeout, this, [this] { run_next(); });
}

Checkers WidgetChecker::cell_checkers(Modules area, const QString& column) const
{
    Checkers cell;
    for (const CheckerPtr& check : _checkers)
        if (check->modules() == area && check->solver() == column)
            cell.push_back(check);
    return cell;
}

STATUS WidgetChecker::cell_status(Modules area, const QString& column) const
{
    const Checkers cell = cell_checkers(area, column);
    if (cell.empty())
        return STATUS::UNKNOWN;
    // Starts from the first check, not from UNKNOWN, so that the value for an empty cell is not
    // mixed into the status of a filled one.
    STATUS status = cell.front()->status();
    for (std::size_t i = 1; i < cell.size(); ++i)
        status = status | cell[i]->status();
    return status;
}

// set_study() only stores the pointer, so update() has to follow it for the checks to start. STUDY
// queues every check whatever its inputs, other modules only the checks whose inputs overlap them.
// The queue is not searched for duplicates: a check queued by two updates runs twice.
void WidgetChecker::update(Modules modules)
{
    if (!modules)
        return;
    if (modules.contains(Modules::STUDY)) {
        for (const CheckerPtr& check : _checkers) {
            // With a study the old outcome stays until the check has run again; without one there
            // is nothing it could describe.
            if (!_study)
                check->reset();
            _queue.enqueue(check);
        }
        update_table();
        update_errors();
    } else {
        for (const CheckerPtr& check : _checkers) {
            if (!(check->inputs() & modules))
                continue;
            check->reset();
            _queue.enqueue(check);
        }
    }
    if (_study && !_queue.isEmpty())
        _worker->start();
}

void WidgetChecker::run_next()
{
    // With three checks queued, three timeouts run them and a fourth finds the queue empty and
    // stops the timer.
    if (_queue.isEmpty() || !_study) {
        // Without a study the queue waits for the next one.
        _worker->stop();
        return;
    }
    const CheckerPtr check = _queue.dequeue();
    check->run(_study);
    update_table();
    update_errors();
    emit progress();
}

void WidgetChecker::update_table()
{
    auto* view = find<QTableView>(QStringLiteral("tableView_checker"));
    // The table is refilled in place, since clear() would reset the model and drop the selection.
    // The selected positions are noted here and selected again at the end.
    const QModelIndexList selected
        = view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
    QStringList headers { QCoreApplication::translate("Checker", "Type"),
        QCoreApplication::translate("Checker", "Study") };
    for (int c = 1; c < _columns.size(); ++c)
        headers << solver_long_name().value(_columns[c], _columns[c]);
    _table->setColumnCount(headers.size());
    _table->setHorizontalHeaderLabels(headers);
    const QVector<Modules> areas = Modules::modelling_list();
    const QMap<unsigned, QString> names = Modules::modelling_display_name();
    _table->setRowCount(areas.size());
    for (int r = 0; r < areas.size(); ++r) {
        const QByteArray name = names.value(areas[r].value()).toUtf8();
        _table->setItem(r, 0, new QStandardItem(QCoreApplication::translate("Modules", name.constData())));
        for (int c = 0; c < _columns.size(); ++c) {
            const STATUS status = cell_status(areas[r], _columns[c]);
            auto* cell = new QStandardItem(status_text(status));
            cell->setForeground(status_color(status));
            _table->setItem(r, c + 1, cell);
        }
    }
    for (const QModelIndex& index : selected)
        view->selectionModel()->select(index, QItemSelectionModel::Select);
}

void WidgetChecker::update_current()
{
    _current->clear();
    const auto* view = find<QTableView>(QStringLiteral("tableView_checker"));
    const QVector<Modules> areas = Modules::modelling_list();
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
        // Column 0 holds the area names, which have no checks. The others are shifted by one:
        // table column 1 is "study" and column 2 is _columns[1], the first solver type.
        if (index.column() == 0 || index.row() >= areas.size())
            continue;
        for (const CheckerPtr& check : cell_checkers(areas[index.row()], _columns[index.column() - 1])) {
            _current->appendRow(check_item(*check));
        }
    }
}

void WidgetChecker::update_errors()
{
    _errors->clear();
    for (const CheckerPtr& check : _checkers) {
        if (!check->is_error() && !check->is_warning())
            continue;
        _errors->appendRow(check_item(*check));
    }
    // The selected cells may contain the check that has just run, so their list is rebuilt too.
    update_current();
}
