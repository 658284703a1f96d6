/*
 * Builds a dialog from a named form and calls centre_over_owner() at each show event.
 */
#include "gui/framework/ASubWindow.h"

#include "gui/framework/ListedSubWindow.h"
#include "gui/framework/UiLoader.h"

ASubWindow::ASubWindow(const QString& name, const QString& ui, QWidget* parent)
    : QDialog(parent)
    , ASubWindowFeatures(this)
    , _name(name)
    , _ui(ui)
{
    // Unlike ASubMainWindow, the form is loaded even for a null name.
    UiLoader::load_into(this, UiLoader::form_path(ui));
    if (auto* registry = dynamic_cast<ListedSubWindow*>(parent))
        registry->sub_win_add(name, this);
}

void ASubWindow::showEvent(QShowEvent* event)
{
    centre_over_owner(this);
    QDialog::showEvent(event);
}
