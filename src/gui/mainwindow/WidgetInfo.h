#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWidget.h"

class Study;

// The summary tab: what the open study holds, the second number of each
// count (in grey) for what is disabled or not attached.
class WidgetInfo : public TaveloWidget {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "MainWindowTabInfo";
    static constexpr const char* _tavelo_name = "WidgetInfo";
    static QVector<FormObject> form_objects();

    explicit WidgetInfo(Study* study = nullptr, QWidget* parent = nullptr);

    Study* study() const { return _study; }
    void set_study(Study* study);
    void update();

    // "<n> <font color='grey'>(<m>)</font>".
    static QString count_text(int first, int second);

private:
    Study* _study;
};
