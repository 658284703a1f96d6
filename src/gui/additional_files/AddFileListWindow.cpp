/*
 * Sets up the additional files list by handing the study's files, the "path" field and the suffix
 * for disabled entries to the shared list window.
 */
#include "gui/additional_files/AddFileListWindow.h"

#include "core/model/river/River.h"
#include "gui/additional_files/EditAddFileWindow.h"

#include <QCoreApplication>

AddFileTranslate::AddFileTranslate()
{
    add("AdditionalFiles", QStringLiteral("Additional files"), "Additional files");
    add("AdditionalFiles", QStringLiteral("Edit additional file"), "Edit additional file");
}

// The title comes from a temporary translator, as the base class is not yet constructed.
AddFileListWindow::AddFileListWindow(Study* study, QWidget* parent)
    : EnabledListWindow(window_class<AddFileListWindow>(), *AddFileTranslate()[QStringLiteral("Additional files")],
        study, std::make_shared<AddFileTranslate>(), parent, study->river()->additional_files(), QStringLiteral("path"),
        QCoreApplication::translate("AdditionalFiles", " (disabled)"))
{
}
