/*
 * Asks for a figure's size on paper and its resolution, and shows the resulting pixels as the
 * entries change. A new width passes through follow_width(), which sets the height while the ratio
 * is kept; the boxes' signals then refresh the label. value() reads the boxes directly, so there
 * is no second copy of the size to keep in step.
 */
#include "gui/framework/plot/FigureSizeDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <cmath>

QSize FigureSize::pixels() const
{
    // An inch is 25.4 mm: 210 mm at 300 dpi is 210 / 25.4 * 300 = 2480.3, so 2480 pixels, and 148
    // mm gives 1748. A size that rounds to 0 still gives one pixel.
    const auto px = [this](double mm) { return std::max(1, int(std::lround(mm / 25.4 * dpi))); };
    return QSize(px(width_mm), px(height_mm));
}

QVector<FormObject> FigureSizeDialog::form_objects()
{
    return { { &QDoubleSpinBox::staticMetaObject, QStringLiteral("doubleSpinBox_width") },
        { &QDoubleSpinBox::staticMetaObject, QStringLiteral("doubleSpinBox_height") },
        { &QSpinBox::staticMetaObject, QStringLiteral("spinBox_dpi") },
        { &QCheckBox::staticMetaObject, QStringLiteral("checkBox_keep_ratio") },
        { &QLabel::staticMetaObject, QStringLiteral("label_pixels") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

// A ratio that is zero, negative, infinite or NaN is replaced by 0.75, so follow_width() can
// multiply by it unchecked.
FigureSizeDialog::FigureSizeDialog(const FigureSize& size, double ratio, QWidget* parent)
    : TaveloDialog(window_class<FigureSizeDialog>(), QString(), nullptr, nullptr, nullptr, parent)
    , _ratio(ratio > 0 && std::isfinite(ratio) ? ratio : 0.75)
    , _width(find<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_width")))
    , _height(find<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_height")))
    , _dpi(find<QSpinBox>(QStringLiteral("spinBox_dpi")))
    , _keep(find<QCheckBox>(QStringLiteral("checkBox_keep_ratio")))
    , _pixels(find<QLabel>(QStringLiteral("label_pixels")))
{
    _title = QCoreApplication::translate("FigureSizeDialog", "Figure size");
    _set_title();
    // No signal is connected yet, hence the direct calls after these. With the ratio kept, the
    // given height gives way: 210 wide at a ratio of 0.75 asks for 157.5, even if 148 was passed.
    _width->setValue(size.width_mm);
    _height->setValue(size.height_mm);
    _dpi->setValue(size.dpi);
    _keep->setChecked(size.keep_ratio);
    follow_width();
    show_pixels();
    connect(_width, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { follow_width(); });
    connect(_keep, &QCheckBox::toggled, this, [this] { follow_width(); });
    // toggled comes only on a change, so the starting state is set here.
    _height->setEnabled(!_keep->isChecked());
    connect(_keep, &QCheckBox::toggled, _height, [this](bool keep) { _height->setEnabled(!keep); });
    for (auto* box : { _width, _height })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { show_pixels(); });
    connect(_dpi, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { show_pixels(); });
    auto* buttons = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Also commits typed text, so value() returns what the user sees after an accept.
        if (entries_readable())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FigureSizeDialog::follow_width()
{
    if (_keep->isChecked())
        _height->setValue(_width->value() * _ratio);
}

FigureSize FigureSizeDialog::value() const
{
    return { _width->value(), _height->value(), _dpi->value(), _keep->isChecked() };
}

QString FigureSizeDialog::pixels_text() const { return _pixels->text(); }

void FigureSizeDialog::show_pixels()
{
    const QSize px = value().pixels();
    _pixels->setText(QCoreApplication::translate("FigureSizeDialog", "%1 × %2 pixels").arg(px.width()).arg(px.height()));
}
