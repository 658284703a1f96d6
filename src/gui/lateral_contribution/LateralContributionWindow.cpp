/*
 * Shows the lateral contributions in one table per sub-list, above a plan view of the selected
 * contribution's reach. Each tab has its own model, delegates and undo stack, and the actions work
 * on the current tab. User edits end in changed(), which refreshes the table, redraws the plan and
 * notifies the other windows. Updates from elsewhere arrive in _propagated_update(), which
 * refreshes the tabs and passes the message on to the open editors.
 */
#include "gui/lateral_contribution/LateralContributionWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotXY.h"
#include "gui/lateral_contribution/EditLateralContributionWindow.h"
#include "gui/lateral_contribution/LCTranslate.h"
#include "gui/lateral_contribution/LateralContributionTableModel.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

QVector<FormObject> LateralContributionWindow::form_objects()
{
    QVector<FormObject> objects { { &QTabWidget::staticMetaObject, QStringLiteral("tabWidget") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") } };
    // The constructor and current_tab() build or cut these names with the same prefixes, so a
    // renamed prefix has to change there too.
    for (const QString& tab : tabs())
        objects << FormObject { &QWidget::staticMetaObject, QStringLiteral("tab_") + tab }
                << FormObject { &QTableView::staticMetaObject, QStringLiteral("tableView_") + tab };
    for (const char* action : { "action_add", "action_del", "action_edit", "action_sort" })
        objects << FormObject { &QAction::staticMetaObject, QString::fromLatin1(action) };
    return objects;
}

const QStringList& LateralContributionWindow::tabs()
{
    // Built once on first use, so the returned reference stays valid. A key's position here is
    // also its index in _tabs.
    static const QStringList keys = LateralContributionList::_tabs_list();
    return keys;
}

LateralContributionWindow::LateralContributionWindow(Study* study, QWidget* parent)
    : TaveloWindow(window_class<LateralContributionWindow>(),
        QCoreApplication::translate("LateralContribution", "Lateral contribution") + QStringLiteral(" - ")
            + study->name(),
        study, nullptr, std::make_shared<LCTranslate>(), parent)
    , _words(std::static_pointer_cast<const LCTranslate>(_trad))
    , _tab_widget(find<QTabWidget>(QStringLiteral("tabWidget")))
    , _canvas(new TaveloCanvas(5, 4, 100, this))
{
    _set_title();
    // The count must agree with the keys in tabs() and the size of _tabs, as i indexes both.
    for (int i = 0; i < 3; ++i) {
        auto* view = find<QTableView>(QStringLiteral("tableView_") + tabs()[i]);
        Tab& tab = _tabs[size_t(i)];
        tab.undo = new QUndoStack(this);
        // Delegates and model need each other: the delegates are created first, passed to the
        // model, and get their model pointer right after it exists.
        tab.types = new LateralContributionDelegate(&LateralContributionTableModel::type_choices, this);
        tab.edges = new LateralContributionDelegate(&LateralContributionTableModel::edge_choices, this);
        tab.model = make_table_model<LateralContributionTableModel>(
            study->river(), tabs()[i], view, tab.undo, _words, tab.types, tab.edges);
        tab.types->set_model(tab.model);
        tab.edges->set_model(tab.model);
        connect(tab.model, &QAbstractItemModel::dataChanged, this, [this] { changed(); });
        // Connected after the model is made, since a view has no selection model before a model is
        // set on it, and setting one replaces it.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { update_plot(); });
    }
    connect(_tab_widget, &QTabWidget::currentChanged, this, [this] { update_plot(); });
    find<QVBoxLayout>(QStringLiteral("verticalLayout"))->addWidget(_canvas);

    const std::pair<const char*, void (LateralContributionWindow::*)()> actions[] = {
        { "action_add", &LateralContributionWindow::add },
        { "action_del", &LateralContributionWindow::delete_ },
        { "action_sort", &LateralContributionWindow::sort },
        { "action_edit", &LateralContributionWindow::edit },
    };
    for (const auto& [name, operation] : actions) {
        // A lambda cannot capture a structured binding in C++17, hence the plain copy.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
    update_plot();
}

LateralContributionWindow::~LateralContributionWindow() = default;

QString LateralContributionWindow::current_tab() const
{
    // Drops the prefix of the page's object name, so "tab_abc" becomes "abc", the form used in
    // tabs().
    return _tab_widget->currentWidget()->objectName().mid(int(qstrlen("tab_")));
}

void LateralContributionWindow::set_active_tab(int index)
{
    if (index < 0 || index >= _tab_widget->count()) {
        logger::warning(QStringLiteral("Lateral contribution: no tab %1").arg(index));
        return;
    }
    _tab_widget->setCurrentIndex(index);
}

LateralContributionTableModel* LateralContributionWindow::table_model(const QString& tab) const
{
    // An unknown key gives -1 and so a null model; the two delegate getters below behave alike.
    const int i = tabs().indexOf(tab);
    return i < 0 ? nullptr : _tabs[size_t(i)].model;
}

LateralContributionDelegate* LateralContributionWindow::type_delegate(const QString& tab) const
{
    const int i = tabs().indexOf(tab);
    return i < 0 ? nullptr : _tabs[size_t(i)].types;
}

LateralContributionDelegate* LateralContributionWindow::edge_delegate(const QString& tab) const
{
    const int i = tabs().indexOf(tab);
    return i < 0 ? nullptr : _tabs[size_t(i)].edges;
}

const LateralContributionWindow::Tab& LateralContributionWindow::current() const
{
    // A page whose name is not in tabs() falls back to the first tab instead of indexing with -1.
    const int i = std::max(0, int(tabs().indexOf(current_tab())));
    return _tabs[size_t(i)];
}

// A new reach changes the KPs of its row, a new type the whole row.
void LateralContributionWindow::changed()
{
    // The refresh comes before the plot, which reads the selected rows from this model.
    current().model->refresh();
    update_plot();
    _propagate_update(Modules::LATERAL_CONTRIBUTION);
}

void LateralContributionWindow::update_plot()
{
    // Only the first selected row is shown. Without a selection or a reach, the plot is still
    // drawn, with a null reach and an invalid range, so the previous reach is not left as the
    // current one.
    const QVector<int> rows = current().model->selected_rows();
    ReachPtr reach;
    QVariant range;
    if (!rows.isEmpty()) {
        const LateralContributionPtr contribution = current().model->element(rows.first());
        if (contribution->has_edge()) {
            reach = contribution->edge()->reach();
            range = KpRange { contribution->begin_kp(), contribution->end_kp() }.to_variant();
        }
    }
    // The reach is fixed at construction, so a new plot is made each time. It is built on the
    // shared canvas before the assignment destroys the old one.
    _plot = std::make_unique<PlotXY>(reach, _trad, _canvas, nullptr, nullptr, this);
    _plot->set_highlight(range);
    _plot->draw();
}

void LateralContributionWindow::add()
{
    const QVector<int> rows = current().model->selected_rows();
    // The new contribution goes in at the first selected row, or at the top when nothing is
    // selected.
    current().model->add(rows.isEmpty() ? 0 : rows.first());
    changed();
}

void LateralContributionWindow::delete_()
{
    const QVector<int> rows = current().model->selected_rows();
    if (rows.isEmpty())
        return;
    current().model->delete_(rows);
    changed();
}

void LateralContributionWindow::sort()
{
    current().model->sort(false);
    changed();
}

void LateralContributionWindow::edit()
{
    for (int row : current().model->selected_rows()) {
        const LateralContributionPtr contribution = current().model->element(row);
        // This key matches the one the editor registers, so a contribution already open gets no
        // second window while the other selected rows still open theirs.
        if (sub_window_exists<EditLateralContributionWindow>({ _study, nullptr, contribution.get() }))
            continue;
        (new EditLateralContributionWindow(contribution, _study, this))->show();
    }
}

// Undo starts the table afresh; the rows selected before stay selected, so
// the plan view keeps showing the contribution the user works on.
void LateralContributionWindow::undo_redo(void (TaveloTableModel::*step)())
{
    LateralContributionTableModel* model = current().model;
    // Read before the step, because a model reset clears the selection.
    const QVector<int> rows = model->selected_rows();
    (model->*step)();
    QItemSelectionModel* selection = model->table_view()->selectionModel();
    // The step may have removed rows: with rows 1 and 4 selected and four rows left, only row 1 is
    // selected again.
    for (int row : rows)
        if (row < model->rowCount())
            selection->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    changed();
}

void LateralContributionWindow::_undo() { undo_redo(&TaveloTableModel::undo); }

void LateralContributionWindow::_redo() { undo_redo(&TaveloTableModel::redo); }

// The network editor renames, adds and removes reaches; the open data
// windows show the contribution's reach in their titles.
void LateralContributionWindow::_propagated_update(Modules key)
{
    // Reach names and geometry appear in this window, so network and geometry changes matter as
    // much as those to the contributions.
    if (!key.contains(Modules::LATERAL_CONTRIBUTION) && !key.contains(Modules::NETWORK)
        && !key.contains(Modules::GEOMETRY))
        return;
    // The hidden tabs are refreshed too, as their rows can show the same reaches.
    for (const Tab& tab : _tabs)
        tab.model->refresh();
    update_plot();
    // The cast gives null for a sub-window of another kind, which is then skipped.
    for (const Entry& entry : sub_win_list())
        if (auto* editor = dynamic_cast<TaveloWindowTools*>(entry.second.data()))
            editor->_propagated_update(key);
}
