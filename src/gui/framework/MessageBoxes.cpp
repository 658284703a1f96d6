/*
 * Shows errors in one blocking critical box, reached either through the alert handler registered
 * with the exception type or by a direct call for a standard exception.
 */
#include "gui/framework/MessageBoxes.h"

#include "core/tools/Exceptions.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void show_critical(QWidget* parent, const QString& title, const QString& text, const QString& informative)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setInformativeText(informative);
    // Runs its own event loop until the user answers, so the box can live on the stack.
    box.exec();
}

}

void install_message_box_alerts()
{
    // The active window is looked up when the alert fires; with none active the box has no parent.
    ExeceptionWithMessageBox::set_alert_handler([](const ExeceptionWithMessageBox& error) {
        // Over the window the user was working in, not in a corner of the screen.
        show_critical(QApplication::activeWindow(), error.title(), error.header() + QStringLiteral(" : ") + error.short_message(), error.message());
    });
}

void exception_message_box(const std::exception& error, QWidget* parent)
{
    show_critical(parent, QCoreApplication::translate("Exception", "Exception"),
        QCoreApplication::translate("Exception", "Exception :"), QString::fromUtf8(error.what()));
}
