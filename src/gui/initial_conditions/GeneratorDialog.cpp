/*
 * Asks for one number and keeps it for the caller to read through value() once the dialog is
 * accepted. The height and discharge dialogs share this logic and differ in their window class and
 * title.
 */
#include "gui/initial_conditions/GeneratorDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>

QVector<FormObject> GeneratorDialog::form_objects()
{
    // Both derived dialogs' forms need these two object names.
    return { { &QDoubleSpinBox::staticMetaObject, QStringLiteral("doubleSpinBox") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

GeneratorDialog::GeneratorDialog(
    const WindowClass& cls, const QString& title, std::shared_ptr<const TaveloTranslate> trad, QWidget* parent)
    : TaveloDialog(cls, title, nullptr, nullptr, std::move(trad), parent)
{
    _set_title();
    auto* box = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &GeneratorDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &GeneratorDialog::reject);
}

void GeneratorDialog::accept()
{
    // Returning before the base accept keeps the dialog open, with the stored value unchanged.
    if (!entries_readable())
        return;
    // Stored only on acceptance, so value() stays 0.0 if the dialog is cancelled first.
    _value = get_double_spin_box(QStringLiteral("doubleSpinBox"));
    TaveloDialog::accept();
}

HeightDialog::HeightDialog(std::shared_ptr<const TaveloTranslate> trad, QWidget* parent)
    : GeneratorDialog(window_class<HeightDialog>(), QCoreApplication::translate("InitialCondition", "Height"),
        std::move(trad), parent)
{
}

DischargeDialog::DischargeDialog(std::shared_ptr<const TaveloTranslate> trad, QWidget* parent)
    : GeneratorDialog(window_class<DischargeDialog>(), QCoreApplication::translate("InitialCondition", "Discharge"),
        std::move(trad), parent)
{
}
