/*
 * Hands a translated title and a default translator to TaveloWindow and adds no behaviour of its
 * own.
 */
#include "gui/framework/DummyWindow.h"

#include <QCoreApplication>

DummyWindow::DummyWindow(Study* study, Config* config, QWidget* parent)
    : TaveloWindow(window_class<DummyWindow>(), QCoreApplication::translate("Window", "Tavelo Dummy Window"), study,
        config, std::make_shared<MainTranslate>(), parent)
{
}
