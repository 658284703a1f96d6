#pragma once

#include "gui/framework/ASubWindowFeatures.h"
#include "gui/framework/WindowToolKit.h"

#include <QDialog>

// A dialog-kind window built from a form.
class ASubWindow : public QDialog, public ASubWindowFeatures, public WindowToolKit {
    Q_OBJECT
public:
    // Object names, not window ids.
    using ASubWindowFeatures::find;

    explicit ASubWindow(
        const QString& name = QString(), const QString& ui = QStringLiteral("dummy"), QWidget* parent = nullptr);

    QString name() const { return _name; }
    QString ui_name() const { return _ui; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString _name;
    QString _ui;
};
