#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

#include <QSize>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

// A figure as it will be printed: its size on paper and the resolution of
// its pixels.
struct FigureSize {
    double width_mm = 210;
    double height_mm = 148;
    int dpi = 300;
    bool keep_ratio = true;

    QSize pixels() const;
};

// The size of a figure about to be saved; with its proportions kept, the
// height follows the width along the plot's height / width ratio.
class FigureSizeDialog : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "FigureSizeDialog";
    static constexpr const char* _tavelo_name = "Figure size";
    static QVector<FormObject> form_objects();

    FigureSizeDialog(const FigureSize& size, double ratio, QWidget* parent = nullptr);

    FigureSize value() const;
    QDoubleSpinBox* width_box() const { return _width; }
    QDoubleSpinBox* height_box() const { return _height; }
    QSpinBox* dpi_box() const { return _dpi; }
    QCheckBox* keep_ratio_box() const { return _keep; }
    QString pixels_text() const;

private:
    void follow_width();
    void show_pixels();

    double _ratio;
    QDoubleSpinBox* _width;
    QDoubleSpinBox* _height;
    QSpinBox* _dpi;
    QCheckBox* _keep;
    QLabel* _pixels;
};
