#pragma once

#include "gui/framework/ASubWindowFeatures.h"
#include "gui/framework/WindowToolKit.h"

#include <QMainWindow>

// A main-window-kind window built from a form; the form's central widget,
// menus, tool bars and status bar become the window's own.
class ASubMainWindow : public QMainWindow, public ASubWindowFeatures, public WindowToolKit {
    Q_OBJECT
public:
    // Object names, not window ids.
    using ASubWindowFeatures::find;

    // A null form name builds no form. With a parent the window registers
    // itself in the parent's registry.
    explicit ASubMainWindow(
        const QString& name = QString(), const QString& ui = QStringLiteral("dummy"), QWidget* parent = nullptr);

    QString name() const { return _name; }
    QString ui_name() const { return _ui; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString _name;
    QString _ui;
};
