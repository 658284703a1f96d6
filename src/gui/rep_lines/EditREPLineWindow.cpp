/*
 * Edits one REP line in a dialog whose widgets are looked up by name. The constructor copies the
 * line's fields into the form, and nothing goes back to the line while the user types. On accept
 * the form is read into a map of values and pushed on the list window's undo stack, so undoing the
 * edit belongs to that window.
 */
#include "gui/rep_lines/EditREPLineWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Modules.h"
#include "gui/framework/TaveloWindow.h"
#include "gui/framework/table/Commands.h"
#include "gui/rep_lines/REPLineListWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>

QVector<FormObject> EditREPLineWindow::form_objects()
{
    // These names must match the strings used for the lookups in the constructor and in accept().
    return { { &QCheckBox::staticMetaObject, QStringLiteral("checkBox_enabled") },
        { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_name") },
        { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_line") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

EditREPLineWindow::EditREPLineWindow(Study* study, REPLinePtr line, TaveloWindow* list_window)
    : TaveloDialog(window_class<EditREPLineWindow>(),
        *REPLineTranslate()[QStringLiteral("Edit Orva REP lines")] + QStringLiteral(" - ") + study->name(), study,
        nullptr, std::make_shared<REPLineTranslate>(), list_window)
    , _line(std::move(line))
    , _list_window(list_window)
{
    // Qt deletes the dialog when it closes, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    _hash_data << _line.get();
    _set_title();
    set_check_box(QStringLiteral("checkBox_enabled"), _line->is_enabled());
    set_line_edit_text(QStringLiteral("lineEdit_name"), _line->name());
    set_line_edit_text(QStringLiteral("lineEdit_line"), _line->line());
    auto* buttons = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &EditREPLineWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EditREPLineWindow::reject);
}

// The editor never offers a choice of solvers: the set is left empty.
void EditREPLineWindow::accept()
{
    const QVariantMap values { { QStringLiteral("enabled"), get_check_box(QStringLiteral("checkBox_enabled")) },
        { QStringLiteral("name"), get_line_edit_text(QStringLiteral("lineEdit_name")) },
        { QStringLiteral("line"), get_line_edit_text(QStringLiteral("lineEdit_line")) },
        { QStringLiteral("solvers"), QStringList() } };
    // QUndoStack::push takes ownership and runs redo() at once, so the line has its new values
    // before the update is announced. An untouched form is pushed too.
    _list_window->undo_stack()->push(new MultiSetCommand<REPLinePtr>(_line, values));
    _propagate_update(Modules::ADDITIONAL_FILES);
    TaveloDialog::accept();
}
