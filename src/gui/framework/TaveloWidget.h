#pragma once

#include "gui/framework/AWidget.h"

// An embedded widget (a main-window tab, a small panel) whose form is named
// by its class: derived classes set _tavelo_ui and pass it on.
class TaveloWidget : public AWidget {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = nullptr;
    static constexpr const char* _tavelo_name = "TaveloWidget";

    explicit TaveloWidget(QWidget* parent = nullptr, const char* ui = _tavelo_ui);
};
