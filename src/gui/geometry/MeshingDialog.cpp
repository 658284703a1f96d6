#include "gui/geometry/MeshingDialog.h"

#include "core/tools/TableText.h"
#include "gui/geometry/GeometryTranslate.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QRadioButton>

namespace {

const QString first_line = QStringLiteral("un");
const QString last_line = QStringLiteral("np");

QString item_of(const ProfileXYZ& profile)
{
    const QString kp = real_to_text(profile.kp());
    return profile.name().isEmpty() ? kp : profile.name() + QStringLiteral(" (") + kp + QLatin1Char(')');
}

}

QVector<FormObject> MeshingDialog::form_objects()
{
    return { { &QDoubleSpinBox::staticMetaObject, QStringLiteral("doubleSpinBox_space_step") },
        { &QComboBox::staticMetaObject, QStringLiteral("comboBox_begin_kp") },
        { &QComboBox::staticMetaObject, QStringLiteral("comboBox_end_kp") },
        { &QComboBox::staticMetaObject, QStringLiteral("comboBox_begin_gl") },
        { &QComboBox::staticMetaObject, QStringLiteral("comboBox_end_gl") },
        { &QComboBox::staticMetaObject, QStringLiteral("comboBox_lm") },
        { &QRadioButton::staticMetaObject, QStringLiteral("radioButton_linear") },
        { &QRadioButton::staticMetaObject, QStringLiteral("radioButton_spline") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

MeshingDialog::MeshingDialog(ReachPtr reach, QWidget* parent)
    : TaveloDialog(
        window_class<MeshingDialog>(), QString(), nullptr, nullptr, std::make_shared<GeometryTranslate>(), parent)
    , _reach(std::move(reach))
{
    _title = *(*trad())[QStringLiteral("Meshing")];
    _set_title();
    set_double_spin_box(QStringLiteral("doubleSpinBox_space_step"), _options.step);
    QStringList sections;
    for (const ProfileXYZPtr& profile : _reach->profiles())
        sections << item_of(*profile);
    combobox_add_items(QStringLiteral("comboBox_begin_kp"), sections);
    combobox_add_items(QStringLiteral("comboBox_end_kp"), sections);
    find<QComboBox>(QStringLiteral("comboBox_end_kp"))->setCurrentIndex(sections.size() - 1);

    QStringList complete;
    if (const auto names = _reach->compute_guidelines())
        complete = QStringList(names->first.begin(), names->first.end());
    combobox_add_items(QStringLiteral("comboBox_begin_gl"), QStringList { first_line } + complete);
    combobox_add_items(QStringLiteral("comboBox_end_gl"), complete + QStringList { last_line });
    find<QComboBox>(QStringLiteral("comboBox_end_gl"))->setCurrentIndex(complete.size());

    const OrderedTexts& lm = *trad()->get_dict(QStringLiteral("lm_dict"));
    for (const QString& key : lm.keys())
        combobox_add_item(QStringLiteral("comboBox_lm"), *lm.value(key));
    set_combobox_text(QStringLiteral("comboBox_lm"), *lm.value(QString::number(_options.lm)));
    set_radio_button(QStringLiteral("radioButton_spline"), !_options.linear);
    set_radio_button(QStringLiteral("radioButton_linear"), _options.linear);

    auto* box = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &MeshingDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &MeshingDialog::reject);
}

void MeshingDialog::accept()
{
    if (!entries_readable())
        return;
    const auto position = [this](const char* combo) {
        auto* box = find<QComboBox>(QString::fromLatin1(combo));
        return box->findText(box->currentText()) + 1;
    };
    _options.step = get_double_spin_box(QStringLiteral("doubleSpinBox_space_step"));
    _options.limites = { position("comboBox_begin_kp"), position("comboBox_end_kp") };
    _options.directrices = { get_combobox_text(QStringLiteral("comboBox_begin_gl")),
        get_combobox_text(QStringLiteral("comboBox_end_gl")) };
    _options.lplan = false;
    const OrderedTexts& reverse = *trad()->get_dict(QStringLiteral("r_lm_dict"));
    _options.lm = reverse.value(get_combobox_text(QStringLiteral("comboBox_lm"))).value_or(QStringLiteral("3")).toInt();
    _options.linear = get_radio_button(QStringLiteral("radioButton_linear"));
    TaveloDialog::accept();
}
