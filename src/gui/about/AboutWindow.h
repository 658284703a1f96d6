#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

// The program's version and its authors, read from the installation's
// "VERSION" and "AUTHORS" files.
class AboutWindow : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "about";
    static constexpr const char* _tavelo_name = "About";
    static QVector<FormObject> form_objects();

    explicit AboutWindow(const QString& directory, QWidget* parent = nullptr);
};
