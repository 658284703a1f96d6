#pragma once

#include "gui/gis/GisCrsDialog.h"
#include "gui/mainwindow/MainWindowFixture.h"

#include <QLineEdit>
#include <gtest/gtest.h>

// Answers the reference system dialog of a GIS export once it opens: what
// it offered goes into `offered`, then `crs` is typed and OK pressed.
inline void answer_crs(const QString& crs, QString* offered = nullptr)
{
    MainWindowTest::when_modal([crs, offered](QWidget* modal) {
        auto* dialog = qobject_cast<GisCrsDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "not the reference system dialog: " << modal->metaObject()->className();
            modal->close();
            return;
        }
        if (offered)
            *offered = dialog->crs();
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_crs"))->setText(crs);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}
