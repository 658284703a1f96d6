/*
 * Ties the closing of a window to its bookkeeping, from the windows it opened up to its owner's
 * registry.
 */
#include "gui/framework/TaveloWindow.h"

#include <QCloseEvent>

TaveloWindow::TaveloWindow(const WindowClass& cls, const QString& title, Study* study, Config* config,
    std::shared_ptr<const TaveloTranslate> trad, QWidget* parent)
    : ASubMainWindow(cls.name, cls.ui, parent)
    , ListedSubWindow(this)
    , TaveloWindowTools(this, cls, title, study, config, std::move(trad))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void TaveloWindow::closeEvent(QCloseEvent* event)
{
    _close_sub_window();
    _propagate_update(Modules::WINDOW_LIST);
    // The deletion set up in the constructor comes after this handler, so the registry can still
    // compute this window's key.
    if (auto* registry = dynamic_cast<ListedSubWindow*>(parentWidget()))
        registry->sub_win_del(hash());
    QMainWindow::closeEvent(event);
}
