#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

class ApplicationWindow;

// The study properties: name, Markdown description with its live rendering,
// time or date system. Without a study it makes a new one with the default
// network and hands it to the main window.
class NewStudyWindow : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "NewStudy";
    static constexpr const char* _tavelo_name = "Edit/New Study";
    static QVector<FormObject> form_objects();

    NewStudyWindow(Study* study, ApplicationWindow* parent);

    // The description of a new study, dated today.
    static QString description_template();
    // The name a new study starts with, in the user's language.
    static QString default_name();

    void accept() override;

private:
    void set_date_enabled(bool enabled);
    void render_description();

    ApplicationWindow* _main;
};
