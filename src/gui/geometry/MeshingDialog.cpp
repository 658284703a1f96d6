/*
 * Fills a form with the cross-sections, guide lines and modes the reach allows, and turns the
 * user's choice back into a MeshingOptions. The constructor loads the lists and their defaults
 * first, then lets offer() lay the study's last meshing over them, so offer() can count on filled
 * combo boxes. accept() reads the widgets into _options and hands a copy to the study before the
 * dialog closes. Until then _options holds the defaults or the last meshing offered.
 */
#include "gui/geometry/MeshingDialog.h"

#include "core/model/study/Study.h"
#include "core/tools/TableText.h"
#include "gui/geometry/GeometryTranslate.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QRadioButton>

namespace {

// These texts are both what the combo boxes show and what accept() stores in directrices, so they
// are not translated.
const QString first_line = QStringLiteral("un");
const QString last_line = QStringLiteral("np");

// The banks first: a reach is most often meshed between them.
QStringList banks_first(const Reach::GuideNames& names)
{
    // With the names “aa”, “rd” and “rg” the result is “rg”, “rd”, “aa”: the second loop skips the
    // banks already placed and keeps the order of the set for the others.
    QStringList ordered;
    for (const QString bank : { QStringLiteral("rg"), QStringLiteral("rd") })
        if (names.count(bank) != 0)
            ordered << bank;
    for (const QString& name : names)
        if (!ordered.contains(name))
            ordered << name;
    return ordered;
}

QString item_of(const ProfileXYZ& profile)
{
    // A section named “P1” whose KP reads 12.5 becomes “P1 (12.5)”, an unnamed one just “12.5”.
    const QString kp = real_to_text(profile.kp());
    return profile.name().isEmpty() ? kp : profile.name() + QStringLiteral(" (") + kp + QLatin1Char(')');
}

}

// The constructor, offer() and accept() find the widgets by these same object names, so a rename
// has to be made in both places.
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

MeshingDialog::MeshingDialog(ReachPtr reach, QWidget* parent, Study* study)
    : TaveloDialog(
        window_class<MeshingDialog>(), QString(), nullptr, nullptr, std::make_shared<GeometryTranslate>(), parent)
    , _meshing_study(study)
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
    // The stretch ends on the last section by default. For a reach without sections the index is
    // -1, which Qt takes as no selection.
    find<QComboBox>(QStringLiteral("comboBox_end_kp"))->setCurrentIndex(sections.size() - 1);

    QStringList complete;
    // Without a result the list stays empty, and the two combo boxes then offer “un” and “np”
    // alone.
    if (const auto names = _reach->compute_guidelines())
        complete = banks_first(names->first);
    combobox_add_items(QStringLiteral("comboBox_begin_gl"), complete + QStringList { first_line });
    combobox_add_items(QStringLiteral("comboBox_end_gl"), complete + QStringList { last_line });
    // Chosen by text because the number of guide lines before them varies. The items have to be in
    // the lists by now.
    set_combobox_text(QStringLiteral("comboBox_begin_gl"), first_line);
    set_combobox_text(QStringLiteral("comboBox_end_gl"), last_line);
    const QString why = QCoreApplication::translate("Meshing",
        "A guide line is the line of the points of one name (“rg”, “rd”, ...) along the reach; only the names every "
        "cross-section has are offered. Between two cross-sections the mesher joins the points of the same name, and "
        "the new cross-sections follow the two guide lines chosen here. “un” and “np” are the lines through the first "
        "and the last point of each cross-section.");
    for (const char* name : { "comboBox_begin_gl", "comboBox_end_gl", "comboBox_lm" })
        find<QComboBox>(QString::fromLatin1(name))->setToolTip(why);

    // lm_dict leads from the mode's number, as text, to its label; accept() goes back through
    // r_lm_dict. The default mode has to be a key here, as its label is dereferenced without a
    // test.
    const OrderedTexts& lm = *trad()->get_dict(QStringLiteral("lm_dict"));
    for (const QString& key : lm.keys())
        combobox_add_item(QStringLiteral("comboBox_lm"), *lm.value(key));
    set_combobox_text(QStringLiteral("comboBox_lm"), *lm.value(QString::number(_options.lm)));
    set_radio_button(QStringLiteral("radioButton_spline"), !_options.linear);
    set_radio_button(QStringLiteral("radioButton_linear"), _options.linear);

    // Comes after all the defaults, so that whatever offer() cannot apply falls back on them. The
    // study is held by plain pointer and used again in accept(), so it has to outlive the dialog.
    if (_meshing_study && _meshing_study->last_meshing())
        offer(*_meshing_study->last_meshing());

    auto* box = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &MeshingDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &MeshingDialog::reject);
}

void MeshingDialog::accept()
{
    // An entry that cannot be read stops here, before anything is written: the dialog stays open,
    // and _options and the study keep their former values.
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
    // No widget shows this option, so a value that came in with the last meshing is reset here.
    _options.lplan = false;
    const OrderedTexts& reverse = *trad()->get_dict(QStringLiteral("r_lm_dict"));
    // The label chosen is turned back into its number; a label missing from the reverse dictionary
    // gives mode 3.
    _options.lm = reverse.value(get_combobox_text(QStringLiteral("comboBox_lm"))).value_or(QStringLiteral("3")).toInt();
    _options.linear = get_radio_button(QStringLiteral("radioButton_linear"));
    if (_meshing_study)
        _meshing_study->set_last_meshing(_options);
    TaveloDialog::accept();
}

// What the reach no longer has (a cross-section past its end, a guide line
// gone) keeps the dialog's default.
void MeshingDialog::offer(const MeshingOptions& options)
{
    // Taken over whole, even where the reach has lost a section or a guide line. The widgets then
    // keep their defaults, and accept() overwrites these members with what the widgets show.
    _options = options;
    set_double_spin_box(QStringLiteral("doubleSpinBox_space_step"), options.step);
    // Stored positions count from 1 and combo rows from 0, so position 3 selects row 2. In a list
    // of 10, positions 0 and 12 both leave the row as it is.
    const auto choose_row = [this](const char* combo, int position) {
        auto* box = find<QComboBox>(QString::fromLatin1(combo));
        if (position >= 1 && position <= box->count())
            box->setCurrentIndex(position - 1);
    };
    choose_row("comboBox_begin_kp", options.limites.first);
    choose_row("comboBox_end_kp", options.limites.second);
    // findText() returns -1 for a guide line that is gone, and the box then stays on “un” or “np”.
    const auto choose_text = [this](const char* combo, const QString& text) {
        auto* box = find<QComboBox>(QString::fromLatin1(combo));
        if (const int row = box->findText(text); row >= 0)
            box->setCurrentIndex(row);
    };
    choose_text("comboBox_begin_gl", options.directrices.first);
    choose_text("comboBox_end_gl", options.directrices.second);
    if (const auto lm = (*trad()->get_dict(QStringLiteral("lm_dict"))).value(QString::number(options.lm)))
        set_combobox_text(QStringLiteral("comboBox_lm"), *lm);
    set_radio_button(QStringLiteral("radioButton_spline"), !options.linear);
    set_radio_button(QStringLiteral("radioButton_linear"), options.linear);
}
