/*
 * Passes the form name on to AWidget, with null becoming an empty string.
 */
#include "gui/framework/TaveloWidget.h"

TaveloWidget::TaveloWidget(QWidget* parent, const char* ui)
    : AWidget(ui ? QString::fromLatin1(ui) : QString(), parent)
{
}
