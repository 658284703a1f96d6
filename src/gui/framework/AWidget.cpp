/*
 * Loads a named form into a plain widget, using widget_form_path() instead of form_path().
 */
#include "gui/framework/AWidget.h"

#include "gui/framework/UiLoader.h"

AWidget::AWidget(const QString& ui, QWidget* parent)
    : QWidget(parent)
    , ASubWindowFeatures(this)
{
    if (!ui.isNull())
        UiLoader::load_into(this, UiLoader::widget_form_path(ui));
}
