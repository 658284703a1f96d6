/*
 * Tells the user why something was refused, and takes that message down again. show_refusal()
 * climbs from the widget to a main window's status bar, or falls back on a tool tip. It leaves the
 * text on the bar as a property, which clear_refusal() compares with what the bar shows.
 */
#include "gui/framework/Refusal.h"

#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace {

// Long enough to read a sentence twice.
constexpr int shown_ms = 15000;

const char* const refusal_property = "tavelo_refusal";

QStatusBar* status_bar_of(QWidget* near)
{
    // QMainWindow::statusBar() creates the bar when there is none, so null comes only from a chain
    // without a main window.
    for (QWidget* widget = near; widget; widget = widget->parentWidget())
        if (auto* window = qobject_cast<QMainWindow*>(widget))
            return window->statusBar();
    return nullptr;
}

}

void show_refusal(QWidget* near, const QString& message)
{
    logger::info(QStringLiteral("Refused: %1").arg(message));
    if (!near)
        return;
    if (QStatusBar* bar = status_bar_of(near)) {
        bar->showMessage(message, shown_ms);
        bar->setProperty(refusal_property, message);
        return;
    }
    QToolTip::showText(near->mapToGlobal(QPoint(0, near->height())), message, near, QRect(), shown_ms);
}

void show_refused_edit(QWidget* near, const std::exception& error)
{
    show_refusal(near, QCoreApplication::translate("Table", "Not changed: %1").arg(QString::fromUtf8(error.what())));
}

void clear_refusal(QWidget* near)
{
    QStatusBar* bar = near ? status_bar_of(near) : nullptr;
    // A message put on the bar by other code since then differs from the stored text and stays.
    if (bar && !bar->currentMessage().isEmpty() && bar->currentMessage() == bar->property(refusal_property).toString())
        bar->clearMessage();
}
