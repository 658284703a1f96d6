#pragma once

#include "core/model/sediment_layer/SedimentLayer.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

// Chooses one set (or none) to apply to every cross-section of a reach.
class SLDialog : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "SLDialog";
    static constexpr const char* _tavelo_name = "SL";
    static QVector<FormObject> form_objects();

    SLDialog(Study* study, QWidget* parent = nullptr);

    // The chosen text, kept on acceptance.
    const QString& text() const { return _text; }
    // None for "Not defined", else the first set of the chosen text form.
    SedimentLayerPtr sl() const;
    void accept() override;

private:
    QString _text;
};
