#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

// The window shown where a real one is not there yet.
class DummyWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "dummy";
    static constexpr const char* _tavelo_name = "DummyWindow";
    static QVector<FormObject> form_objects() { return {}; }

    explicit DummyWindow(Study* study = nullptr, Config* config = nullptr, QWidget* parent = nullptr);
};
