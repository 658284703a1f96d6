/*
 * Offers the study's sediment layer sets in a combo box and hands the caller the one picked. The
 * constructor fills the box, accept() keeps the chosen text, and sl() later looks up the set of
 * that text, so it is meant to be called after acceptance.
 */
#include "gui/sediment_layer/SLDialog.h"

#include "core/model/study/Study.h"
#include "gui/sediment_layer/SLAssignmentModel.h"
#include "gui/sediment_layer/SedimentTranslate.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>

namespace {

SLChoices choices_of(const Study& study, const TaveloTranslate& trad)
{
    return SLChoices(study.river()->sediment_layers(),
        trad.get_dict(QStringLiteral("global"))->value(QStringLiteral("not_defined")).value_or(QString()));
}

}

QVector<FormObject> SLDialog::form_objects()
{
    return { { &QComboBox::staticMetaObject, QStringLiteral("comboBox") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

SLDialog::SLDialog(Study* study, QWidget* parent)
    : TaveloDialog(window_class<SLDialog>(),
        QCoreApplication::translate("SedimentLayers", "Apply sediment layers to reach"), study, nullptr,
        std::make_shared<SedimentTranslate>(), parent)
{
    _set_title();
    combobox_add_items(QStringLiteral("comboBox"), choices_of(*_study, *_trad).texts());
    auto* box = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &SLDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &SLDialog::reject);
}

void SLDialog::accept()
{
    _text = get_combobox_text(QStringLiteral("comboBox"));
    TaveloDialog::accept();
}

// The choices are built again at each call, so the kept text is matched against the sets as they
// read now; if none has that text any more, std::invalid_argument is thrown.
SedimentLayerPtr SLDialog::sl() const { return choices_of(*_study, *_trad).sl(_text); }
