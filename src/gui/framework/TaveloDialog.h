#pragma once

#include "gui/framework/ASubWindow.h"
#include "gui/framework/ListedSubWindow.h"
#include "gui/framework/TaveloWindowTools.h"

// The base of every dialog; it leaves its owner's registry when it is
// accepted, rejected or closed.
class TaveloDialog : public ASubWindow, public ListedSubWindow, public TaveloWindowTools {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "dummy";
    static constexpr const char* _tavelo_name = "TaveloWindow";

    explicit TaveloDialog(const WindowClass& cls = window_class<TaveloDialog>(),
        const QString& title = QStringLiteral("Tavelo2"), Study* study = nullptr, Config* config = nullptr,
        std::shared_ptr<const TaveloTranslate> trad = nullptr, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Commits what the number boxes hold; false, said at the first box, when
    // one holds a text that is no number: an accept then keeps the dialog
    // open.
    bool entries_readable();

private:
    void leave_registry();
    bool _left_registry = false;
};
