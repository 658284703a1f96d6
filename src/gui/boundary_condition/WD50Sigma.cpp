/*
 * Relays the two spin boxes' value changes as the widget's own signals, while the setters write to
 * the boxes silently.
 */
#include "gui/boundary_condition/WD50Sigma.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>

QVector<FormObject> WD50Sigma::form_objects()
{
    return { { &QDoubleSpinBox::staticMetaObject, QStringLiteral("doubleSpinBox_d50") },
        { &QDoubleSpinBox::staticMetaObject, QStringLiteral("doubleSpinBox_sigma") } };
}

WD50Sigma::WD50Sigma(QWidget* parent)
    : TaveloWidget(parent, _tavelo_ui)
    , _d50(find<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_d50")))
    , _sigma(find<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_sigma")))
{
    connect(_d50, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &WD50Sigma::d50_changed);
    connect(_sigma, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &WD50Sigma::sigma_changed);
}

void WD50Sigma::set_d50(double value)
{
    // The blocker lasts until the end of the method, so setValue() emits no valueChanged and the
    // editor does not take the value for a user's edit.
    const QSignalBlocker quiet(_d50);
    _d50->setValue(value);
}

void WD50Sigma::set_sigma(double value)
{
    const QSignalBlocker quiet(_sigma);
    _sigma->setValue(value);
}
