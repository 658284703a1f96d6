#pragma once

#include <QUiLoader>

// Loads the run-time forms of data/ui. The form's top-level widget is the
// window object itself, so every widget and action of the form is a child of
// the window and is found by object name; our own widgets (the plot canvas)
// may appear in forms as custom widgets.
class UiLoader : public QUiLoader {
public:
    explicit UiLoader(QWidget* base = nullptr, QObject* parent = nullptr);

    QWidget* createWidget(
        const QString& class_name, QWidget* parent = nullptr, const QString& name = QString()) override;

    // Builds the form of the file into base; false (and logged) when the
    // file is missing or unreadable.
    static bool load_into(QWidget* base, const QString& path);

    // The installation's "ui" folder unless another was set (tests use the
    // build's installation tree).
    static QString forms_dir();
    static void set_forms_dir(const QString& dir);
    static QString form_path(const QString& name);
    static QString widget_form_path(const QString& name);
    static QString icon_path(const QString& file);

private:
    QWidget* _base;
    bool _base_used = false;
};
