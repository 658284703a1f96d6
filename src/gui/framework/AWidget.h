#pragma once

#include "gui/framework/ASubWindowFeatures.h"

#include <QWidget>

// A widget embedded in windows, built from a form of the Widgets folder;
// it takes no place in any registry. A null form name builds no form.
class AWidget : public QWidget, public ASubWindowFeatures {
    Q_OBJECT
public:
    // Object names, not window ids.
    using ASubWindowFeatures::find;

    explicit AWidget(const QString& ui, QWidget* parent = nullptr);
};
