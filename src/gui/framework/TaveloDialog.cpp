/*
 * Takes a dialog out of its owner's registry once, however it ends, and checks its number boxes
 * before an accept. Both the finished signal and closeEvent() lead to leave_registry().
 */
#include "gui/framework/TaveloDialog.h"

#include "gui/framework/DecimalSpinBox.h"

#include <QCloseEvent>

TaveloDialog::TaveloDialog(const WindowClass& cls, const QString& title, Study* study, Config* config,
    std::shared_ptr<const TaveloTranslate> trad, QWidget* parent)
    : ASubWindow(cls.name, cls.ui, parent)
    , ListedSubWindow(this)
    , TaveloWindowTools(this, cls, title, study, config, std::move(trad))
{
    connect(this, &QDialog::finished, this, [this] { leave_registry(); });
}

void TaveloDialog::leave_registry()
{
    // Closing a visible dialog rejects it, which emits finished, and closeEvent() then calls
    // again; the flag lets only the first call reach sub_win_del().
    if (_left_registry)
        return;
    _left_registry = true;
    if (auto* registry = dynamic_cast<ListedSubWindow*>(parentWidget()))
        registry->sub_win_del(hash());
}

void TaveloDialog::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    leave_registry();
}

bool TaveloDialog::entries_readable()
{
    for (DecimalSpinBox* box : findChildren<DecimalSpinBox*>()) {
        if (box->readable()) {
            // A button clicked without taking the focus leaves the typed
            // text uncommitted.
            box->interpretText();
            continue;
        }
        // Boxes found before this one have been committed already.
        box->setFocus();
        box->say_unreadable();
        return false;
    }
    return true;
}
