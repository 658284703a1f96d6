/*
 * Edits one additional file in a form of its own. The constructor copies the file's fields into
 * the widgets, and nothing flows back until accept() packs them into one undo command. Cancel only
 * closes the window, so the file stays as it was.
 */
#include "gui/additional_files/EditAddFileWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Modules.h"
#include "gui/additional_files/AddFileListWindow.h"
#include "gui/framework/table/Commands.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

QVector<FormObject> EditAddFileWindow::form_objects()
{
    return { { &QCheckBox::staticMetaObject, QStringLiteral("checkBox") },
        { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_name") },
        { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_path") },
        { &QPlainTextEdit::staticMetaObject, QStringLiteral("plainTextEdit") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_ok") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_cancel") } };
}

EditAddFileWindow::EditAddFileWindow(Study* study, AddFilePtr file, TaveloWindow* list_window)
    : TaveloWindow(window_class<EditAddFileWindow>(),
        *AddFileTranslate()[QStringLiteral("Edit additional file")] + QStringLiteral(" - ") + study->name(), study,
        nullptr, std::make_shared<AddFileTranslate>(), list_window)
    , _file(std::move(file))
    , _list_window(list_window)
{
    // The object's address is added, not its contents, so editing the fields does not alter this
    // value.
    _hash_data << _file.get();
    _set_title();
    set_check_box(QStringLiteral("checkBox"), _file->is_enabled());
    set_line_edit_text(QStringLiteral("lineEdit_name"), _file->name());
    set_line_edit_text(QStringLiteral("lineEdit_path"), _file->path());
    set_plaintext_edit_text(QStringLiteral("plainTextEdit"), _file->text());
    connect(find<QPushButton>(QStringLiteral("pushButton_ok")), &QPushButton::clicked, this, [this] { accept(); });
    connect(find<QPushButton>(QStringLiteral("pushButton_cancel")), &QPushButton::clicked, this, [this] { close(); });
}

void EditAddFileWindow::accept()
{
    // The keys name the file's fields for MultiSetCommand. All four are gathered, changed or not,
    // so a single undo step covers the whole form.
    const QVariantMap values { { QStringLiteral("enabled"), get_check_box(QStringLiteral("checkBox")) },
        { QStringLiteral("name"), get_line_edit_text(QStringLiteral("lineEdit_name")) },
        { QStringLiteral("path"), get_line_edit_text(QStringLiteral("lineEdit_path")) },
        { QStringLiteral("text"), get_plaintext_edit_text(QStringLiteral("plainTextEdit")) } };
    // The list window's stack is used so that the edit can still be undone after this window has
    // closed. Pushing also runs the command's redo() at once, so the push must come before the
    // update is announced, or listeners would read the old values.
    _list_window->undo_stack()->push(new MultiSetCommand<AddFilePtr>(_file, values));
    _propagate_update(Modules::ADDITIONAL_FILES);
    close();
}
