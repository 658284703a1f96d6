#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWidget.h"

class QDoubleSpinBox;

// The d50 and sigma of a solid condition. Only the user's changes are
// announced: values set by the window are not.
class WD50Sigma : public TaveloWidget {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "d50sigma";
    static constexpr const char* _tavelo_name = "WD50Sigma";
    static QVector<FormObject> form_objects();

    explicit WD50Sigma(QWidget* parent = nullptr);

    void set_d50(double value);
    void set_sigma(double value);
    QDoubleSpinBox* d50_box() const { return _d50; }
    QDoubleSpinBox* sigma_box() const { return _sigma; }

signals:
    void d50_changed(double value);
    void sigma_changed(double value);

private:
    QDoubleSpinBox* _d50;
    QDoubleSpinBox* _sigma;
};
