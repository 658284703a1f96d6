#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

#include <QStringList>
#include <utility>

class QCheckBox;
class QRadioButton;

// The choice of a custom plot: one quantity along x, any of the y ones.
class CustomPlotValuesSelectionDialog : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "CustomPlotValuesSelectionDialog";
    static constexpr const char* _tavelo_name = "Custom Plot Selection";
    static QVector<FormObject> form_objects();

    explicit CustomPlotValuesSelectionDialog(QWidget* parent = nullptr);

    // The checked x key and the checked y keys in table order.
    std::pair<QString, QStringList> value() const;
    const QVector<QRadioButton*>& x_buttons() const { return _x; }
    const QVector<QCheckBox*>& y_boxes() const { return _y; }

private:
    QVector<QRadioButton*> _x;
    QVector<QCheckBox*> _y;
};
