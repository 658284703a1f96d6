/*
 * Wires two table models, one over the river's list and one over the configuration's list, to the
 * window's single undo stack. Cell reads and writes go through the ListOps specialisation, and
 * display() reformats the coefficients on the way to the screen. The three actions go through
 * run_action and work on the study model alone. A change of the stack index, by a new command, an
 * undo or a redo, is passed on as a FRICTION update. The translations are built before the models,
 * which take their headers from them.
 */
#include "gui/friction/StricklersWindow.h"

#include "core/config/Config.h"
#include "core/model/study/Study.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Logger.h"
#include "gui/configure/DefaultStricklerList.h"

#include <QAction>
#include <QTableView>

QVariant ListOps<StricklersList>::field(const Element& e, const QString& key) { return strickler_field(*e, key); }

void ListOps<StricklersList>::set_field(const Element& e, const QString& key, const QVariant& value)
{
    set_strickler_field(*e, key, value);
}

QVariant StricklersTableModel::display(const Element& element, const QString& key) const
{
    const QVariant value = Ops::field(element, key);
    // Only these two columns hold numbers; name and comment are shown as stored.
    if (key == QLatin1String("minor") || key == QLatin1String("medium"))
        return decimal_text(value.toDouble());
    return value;
}

StricklersTranslate::StricklersTranslate()
{
    add("Stricklers", QStringLiteral("Stricklers"), "Stricklers");
    add_sub(QStringLiteral("table_headers"), "Stricklers", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), "Stricklers", QStringLiteral("minor"), "Main channel");
    add_sub(QStringLiteral("table_headers"), "Stricklers", QStringLiteral("medium"), "Floodway");
    add_sub(QStringLiteral("table_headers"), "Stricklers", QStringLiteral("comment"), "Comment");
}

QVector<FormObject> StricklersWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView_app") },
        { &QTableView::staticMetaObject, QStringLiteral("tableView_study") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_del") },
        { &QAction::staticMetaObject, QStringLiteral("action_sort") } };
}

StricklersWindow::StricklersWindow(Study* study, Config* config, QWidget* parent)
    : TaveloWindow(
        window_class<StricklersWindow>(), QString(), study, config, std::make_shared<StricklersTranslate>(), parent)
{
    // Both texts go into a single arg() call, so a "%1" inside the study's name is left as it
    // stands. Without a translation the part before the dash is empty.
    _title = QStringLiteral("%1 - %2").arg(
        (*_trad)[QString::fromLatin1(_tavelo_name)].value_or(QString()), study->name());
    _set_title();
    _study_table = make_model(study->river()->stricklers(), "tableView_study");
    // Without a configuration there are no defaults to show.
    _app_table = make_model(config ? config->stricklers : std::make_shared<StricklersList>(), "tableView_app");

    const std::pair<const char*, void (StricklersWindow::*)()> operations[] = {
        { "action_add", &StricklersWindow::add },
        { "action_del", &StricklersWindow::delete_ },
        { "action_sort", &StricklersWindow::sort },
    };
    for (const auto& [name, operation] : operations) {
        // A lambda cannot portably capture a structured binding before C++20, hence the copy. It
        // is captured by value because the array is gone by the time an action fires.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
    connect(undo_stack(), &QUndoStack::indexChanged, this, [this] { _propagate_update(Modules::FRICTION); });
}

// The undo stack outlives this part of the window and announces its clearing.
StricklersWindow::~StricklersWindow() { disconnect(undo_stack(), nullptr, this, nullptr); }

StricklersTableModel* StricklersWindow::make_model(std::shared_ptr<StricklersList> list, const char* view_name)
{
    // The keys are handed on whole, so a header added in StricklersTranslate reaches both tables
    // without a change here. Only the coefficients need a conversion to a number.
    const OrderedTexts& headers = *_trad->get_dict(QStringLiteral("table_headers"));
    return make_table_model<StricklersTableModel>(std::move(list), find<QTableView>(QString::fromLatin1(view_name)),
        headers, headers.keys(),
        QMap<QString, Conversion> { { QStringLiteral("minor"), &to_real }, { QStringLiteral("medium"), &to_real } },
        undo_stack(), _trad, QMap<QString, QAbstractItemDelegate*>(), QVariant(),
        QStringList { QStringLiteral("rows_selection") }, this);
}

void StricklersWindow::add()
{
    // The first selected row gives the index for the new pair: with rows 3 and 4 selected it is 3,
    // with no selection 0.
    const QVector<int> rows = _study_table->selected_rows();
    _study_table->add(rows.isEmpty() ? 0 : rows.first());
}

// The selection is that of the study table, so rows selected among the defaults are left alone.
void StricklersWindow::delete_() { _study_table->delete_(_study_table->selected_rows()); }

void StricklersWindow::sort() { _study_table->sort(false); }

// One stack for both tables: either may have changed.
void StricklersWindow::_undo()
{
    // One call is enough, since both models were given the same stack; the other table only has to
    // refresh.
    _study_table->undo();
    _app_table->update();
}

void StricklersWindow::_redo()
{
    _study_table->redo();
    _app_table->update();
}

void StricklersWindow::_copy() { logger::info(QStringLiteral("TODO: copy")); }

void StricklersWindow::_paste() { logger::info(QStringLiteral("TODO: paste")); }
