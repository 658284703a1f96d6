/*
 * Lets the user choose what a custom plot shows: one quantity for x through radio buttons and any
 * number for y through check boxes. The constructor fills two layouts of the form from the
 * translation tables values_x and values_y and stores each key as the object name of its button.
 * value() reads the keys back from those names, so the shown text can be translated without
 * changing the result.
 */
#include "gui/results/CustomPlotValuesSelectionDialog.h"

#include "gui/results/ResultsTranslate.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

QVector<FormObject> CustomPlotValuesSelectionDialog::form_objects()
{
    return { { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_x") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_y") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

CustomPlotValuesSelectionDialog::CustomPlotValuesSelectionDialog(QWidget* parent)
    : TaveloDialog(window_class<CustomPlotValuesSelectionDialog>(), QString(), nullptr, nullptr,
        std::make_shared<CustomPlotTranslate>(), parent)
{
    _title = *(*trad())[QStringLiteral("Custom Plot Selection")];
    _set_title();
    const OrderedTexts& xs = *trad()->get_dict(QStringLiteral("values_x"));
    auto* x_layout = find<QVBoxLayout>(QStringLiteral("verticalLayout_x"));
    for (const QString& key : xs.keys()) {
        auto* button = new QRadioButton(*xs.value(key), this);
        button->setObjectName(key);
        // _x is still empty on the first pass alone, so the first quantity of the table starts
        // checked.
        button->setChecked(_x.isEmpty());
        x_layout->addWidget(button);
        _x << button;
    }
    const OrderedTexts& ys = *trad()->get_dict(QStringLiteral("values_y"));
    auto* y_layout = find<QVBoxLayout>(QStringLiteral("verticalLayout_y"));
    for (const QString& key : ys.keys()) {
        auto* box = new QCheckBox(*ys.value(key), this);
        box->setObjectName(key);
        // Same rule as for x: with three quantities the boxes start as checked, unchecked,
        // unchecked.
        box->setChecked(_y.isEmpty());
        y_layout->addWidget(box);
        _y << box;
    }
    auto* buttons = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::pair<QString, QStringList> CustomPlotValuesSelectionDialog::value() const
{
    QString x;
    for (const QRadioButton* b : _x)
        if (b->isChecked())
            x = b->objectName();
    // Unlike x, y can come back empty, since the user may clear each box.
    QStringList y;
    for (const QCheckBox* b : _y)
        if (b->isChecked())
            y << b->objectName();
    return { x, y };
}
