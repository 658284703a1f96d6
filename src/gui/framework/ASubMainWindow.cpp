/*
 * Builds a main window from a named form and calls centre_over_owner() at each show event, before
 * Qt's own handling.
 */
#include "gui/framework/ASubMainWindow.h"

#include "gui/framework/ListedSubWindow.h"
#include "gui/framework/UiLoader.h"

ASubMainWindow::ASubMainWindow(const QString& name, const QString& ui, QWidget* parent)
    : QMainWindow(parent)
    , ASubWindowFeatures(this)
    , _name(name)
    , _ui(ui)
{
    if (!ui.isNull())
        UiLoader::load_into(this, UiLoader::form_path(ui));
    // A null parent, or one that is no ListedSubWindow, registers nothing.
    if (auto* registry = dynamic_cast<ListedSubWindow*>(parent))
        registry->sub_win_add(name, this);
}

void ASubMainWindow::showEvent(QShowEvent* event)
{
    centre_over_owner(this);
    QMainWindow::showEvent(event);
}
