/*
 * Shows and edits the parameters of each registered solver type, one tab per type. A value is
 * stored as plain text such as "yes" and shown as a translated word; display turns stored text
 * into words, while stored_value and make_set_command turn entered words back. An accepted edit
 * becomes an undo command, and each index change of a tab's stack calls _propagate_update. The
 * type key ties the parts together: it is the key of the model and stack maps and the tail of the
 * tab's object name, from which the current model and stack are found.
 */
#include "gui/solver_parameters/SolverParametersWindow.h"

#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/solver/ParameterTable.h"
#include "core/solver/SolverRegistry.h"
#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Stored keys and the words the user sees for them.
const std::pair<const char*, const char*> yes_no_words[] = {
    { "yes", QT_TRANSLATE_NOOP("SolverParameters", "Yes") },
    { "no", QT_TRANSLATE_NOOP("SolverParameters", "No") },
    { "y", QT_TRANSLATE_NOOP("SolverParameters", "Y") },
    { "n", QT_TRANSLATE_NOOP("SolverParameters", "N") },
};

// The context must be the one given to QT_TRANSLATE_NOOP in the table above, or the lookup finds
// nothing and the English source text comes back unchanged.
QString word(const char* source) { return QCoreApplication::translate("SolverParameters", source); }

}

ParamTranslate::ParamTranslate()
{
    add("SolverParameters", QStringLiteral("Solver parameters"), "Solver parameters");
    // The keys "name" and "value" are the column keys that display and make_set_command compare
    // against; the last argument is the header text. Renaming a key here alone would leave its
    // column without text.
    add_sub(QStringLiteral("table_headers"), "SolverParameters", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), "SolverParameters", QStringLiteral("value"), "Value");
}

// The headers come from the "table_headers" dictionary, so trad must already hold it, as
// ParamTranslate does: the result is dereferenced unchecked. The delegate is a child of the view,
// which deletes it.
SolverParametersTableModel::SolverParametersTableModel(std::shared_ptr<SolverParametersList> data, QTableView* view,
    QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad)
    : TaveloTableModelOf(std::move(data), view, *trad->get_dict(QStringLiteral("table_headers")),
        { QStringLiteral("value") },
        { { QStringLiteral("value"), [](const QVariant& v) { return QVariant(stored_value(v.toString())); } } }, undo,
        trad, { { QStringLiteral("value"), new ParameterValueDelegate(view) } })
{
}

QStringList SolverParametersTableModel::choices(int row) const
{
    QStringList words;
    // The row is checked before element(row) is touched; a row outside the table simply has no
    // choices, which the delegate takes as free text.
    if (row < 0 || row >= rowCount())
        return words;
    for (const ParameterChoice& choice : parameter_choices(element(row)->name()))
        words << word(choice.label);
    return words;
}

QString SolverParametersTableModel::stored_value(const QString& entered)
{
    // The comparison is exact, case included. With English words "Yes" becomes "yes", while "YES"
    // or "12" matches nothing and is returned as entered.
    for (const auto& [key, source] : yes_no_words)
        if (entered == word(source))
            return QString::fromLatin1(key);
    return entered;
}

QString SolverParametersTableModel::shown_value(const QString& stored)
{
    // The reverse lookup goes by the stored key, so the stored text stays the same whatever the
    // language; a text that is no key is shown as it is.
    for (const auto& [key, source] : yes_no_words)
        if (stored == QLatin1String(key))
            return word(source);
    return stored;
}

QVariant SolverParametersTableModel::display(const Element& element, const QString& key) const
{
    if (key == QLatin1String("name")) {
        // A parameter without a label shows its raw name, so it still appears in the table.
        const std::optional<QString> label = parameter_label(element->name());
        return label ? word(label->toUtf8().constData()) : element->name();
    }
    if (key == QLatin1String("value")) {
        // The row's own choices come before the general yes/no words, so a stored text that is
        // both is shown with the choice's label. A value outside the choices is still shown,
        // through shown_value.
        for (const ParameterChoice& choice : parameter_choices(element->name()))
            if (element->value() == QLatin1String(choice.value))
                return word(choice.label);
        return shown_value(element->value());
    }
    return QVariant();
}

std::unique_ptr<QUndoCommand> SolverParametersTableModel::make_set_command(
    int row, const QString& key, const QVariant& value)
{
    // The steps run in a fixed order: a chosen label becomes its stored value, that value is
    // checked, and only then is the command built. A refusal leaves by exception, so no command
    // exists and the stored value is untouched.
    if (key == QLatin1String("value")) {
        const QString& name = element(row)->name();
        QString text = value.toString();
        for (const ParameterChoice& choice : parameter_choices(name))
            if (text == word(choice.label))
                text = QString::fromLatin1(choice.value);
        // The check sees the stored value and not the translated label, so its outcome does not
        // depend on the language of the interface.
        if (const auto refusal = parameter_refusal(name, text))
            throw std::invalid_argument(refusal->toStdString());
        // Where the computation has its row, the option typed among the
        // arguments would say one thing there and another in the row.
        if (name == QLatin1String("all_command_line_arguments")
            && _data->get_by_key(QLatin1String(computation_parameter))
            && text.split(QLatin1Char(' ')).contains(QLatin1String(steady_argument)))
            throw std::invalid_argument(QCoreApplication::translate("SolverParameters",
                "Choose “Steady profiles” in the row “Computation” instead of typing %1 among the arguments")
                                            .arg(QLatin1String(steady_argument))
                                            .toStdString());
        // What goes into the command is the result of parameter_text, which may differ from the
        // text typed.
        return TaveloTableModelOf::make_set_command(row, key, parameter_text(name, text));
    }
    return TaveloTableModelOf::make_set_command(row, key, value);
}

QStringList ParameterValueDelegate::choices(const QModelIndex& index) const
{
    // An index of another model type gives a null cast and so an empty list, which leads to the
    // plain text editor.
    const auto* model = dynamic_cast<const SolverParametersTableModel*>(index.model());
    return model ? model->choices(index.row()) : QStringList();
}

QWidget* ParameterValueDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // createEditor, setEditorData and setModelData all branch on the same test. They must agree,
    // because an editor made by one base class has to be filled and read by that same class.
    if (choices(index).isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    return TaveloComboBoxDelegate::createEditor(parent, option, index);
}

void ParameterValueDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (choices(index).isEmpty())
        QStyledItemDelegate::setEditorData(editor, index);
    else
        TaveloComboBoxDelegate::setEditorData(editor, index);
}

void ParameterValueDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Here the editor's content goes back to the model, through the class that created the editor.
    if (choices(index).isEmpty())
        QStyledItemDelegate::setModelData(editor, model, index);
    else
        TaveloComboBoxDelegate::setModelData(editor, model, index);
}

QVector<FormObject> SolverParametersWindow::form_objects()
{
    // The name must match the one passed to find in the constructor and in the current_ methods,
    // which use the result without a null check.
    return { { &QTabWidget::staticMetaObject, QStringLiteral("tabWidget") } };
}

// The title is needed before the base class exists, so it is taken from a temporary
// ParamTranslate; the shared one passed along serves the tables later.
SolverParametersWindow::SolverParametersWindow(Study* study, QWidget* parent)
    : TaveloWindow(window_class<SolverParametersWindow>(),
        *ParamTranslate()[QStringLiteral("Solver parameters")] + QStringLiteral(" - ") + study->name(), study, nullptr,
        std::make_shared<ParamTranslate>(), parent)
{
    _set_title();
    auto* tabs = find<QTabWidget>(QStringLiteral("tabWidget"));
    for (const QString& type : solver_type_list().keys()) {
        auto* tab = new QWidget(tabs);
        // The prefix and the type key make the name that current_model and current_undo_stack take
        // apart again; change it in all three places together.
        tab->setObjectName(QStringLiteral("tab_") + type);
        auto* view = new QTableView(tab);
        view->setObjectName(QStringLiteral("tableView_") + type);
        auto* layout = new QVBoxLayout(tab);
        layout->addWidget(view);
        // The stack is a child of the window, which deletes it; the map only holds the pointer.
        // Each tab has its own, so undoing in one leaves the others alone.
        auto* stack = _stacks.insert(type, new QUndoStack(this)).value();
        // Every edit, undo and redo: the checks of the times run again.
        connect(stack, &QUndoStack::indexChanged, this, [this] { _propagate_update(Modules::SOLVER_PARAMETERS); });
        _models.insert(
            type, make_table_model<SolverParametersTableModel>(study->river()->get_params(type), view, stack, _trad));
        // A type without a long name gets its key as the tab's title.
        tabs->addTab(tab, solver_long_name().value(type, type));
    }
}

SolverParametersWindow::~SolverParametersWindow()
{
    // This must happen in the destructor's body, while _stacks still exists; the stacks themselves
    // are deleted later as children.
    for (QUndoStack* stack : _stacks)
        stack->disconnect(this);
}

SolverParametersTableModel* SolverParametersWindow::current_model() const
{
    const QWidget* tab = find<QTabWidget>(QStringLiteral("tabWidget"))->currentWidget();
    // Cuts the four characters of "tab_": a tab named "tab_abc" gives the key "abc". Without a
    // current tab, or with an unknown key, the result is null.
    return tab ? _models.value(tab->objectName().mid(int(qstrlen("tab_")))) : nullptr;
}

QUndoStack* SolverParametersWindow::current_undo_stack() const
{
    const QWidget* tab = find<QTabWidget>(QStringLiteral("tabWidget"))->currentWidget();
    return tab ? _stacks.value(tab->objectName().mid(int(qstrlen("tab_")))) : nullptr;
}

void SolverParametersWindow::_undo()
{
    // With no current tab the key does nothing.
    if (SolverParametersTableModel* model = current_model())
        model->undo();
}

void SolverParametersWindow::_redo()
{
    if (SolverParametersTableModel* model = current_model())
        model->redo();
}

// Copy and paste only write a log message; the table and the clipboard stay as they are.
void SolverParametersWindow::_copy() { logger::info(QStringLiteral("Solver parameters: copy is not available")); }

void SolverParametersWindow::_paste() { logger::info(QStringLiteral("Solver parameters: paste is not available")); }
