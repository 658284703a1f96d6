#pragma once

#include "gui/framework/ASubMainWindow.h"
#include "gui/framework/ListedSubWindow.h"
#include "gui/framework/TaveloWindowTools.h"

// The base of every editor window. A derived class names its form and
// registry name (_tavelo_ui, _tavelo_name), passes window_class<Self>() up,
// and appends the objects it is opened for to _hash_data. A window deletes
// itself once closed, so windows are made with new.
class TaveloWindow : public ASubMainWindow, public ListedSubWindow, public TaveloWindowTools {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "dummy";
    static constexpr const char* _tavelo_name = "TaveloWindow";

    explicit TaveloWindow(const WindowClass& cls = window_class<TaveloWindow>(),
        const QString& title = QStringLiteral("Tavelo2"), Study* study = nullptr, Config* config = nullptr,
        std::shared_ptr<const TaveloTranslate> trad = nullptr, QWidget* parent = nullptr);

protected:
    // Closes what this window opened, tells the owners the window list
    // changed and leaves the owner's registry.
    void closeEvent(QCloseEvent* event) override;
};
