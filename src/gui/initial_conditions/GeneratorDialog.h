#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

// The one number a generator of initial conditions needs, read on accept.
class GeneratorDialog : public TaveloDialog {
    Q_OBJECT
public:
    static QVector<FormObject> form_objects();

    double value() const { return _value; }
    void accept() override;

protected:
    GeneratorDialog(
        const WindowClass& cls, const QString& title, std::shared_ptr<const TaveloTranslate> trad, QWidget* parent);

private:
    double _value = 0.0;
};

// The depth of the constant-depth generator.
class HeightDialog : public GeneratorDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "InitialConditions_Dialog_Generator_Height";
    static constexpr const char* _tavelo_name = "Height";

    HeightDialog(std::shared_ptr<const TaveloTranslate> trad, QWidget* parent);
};

// The discharge of the constant-discharge generator.
class DischargeDialog : public GeneratorDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "InitialConditions_Dialog_Generator_Discharge";
    static constexpr const char* _tavelo_name = "Discharge";

    DischargeDialog(std::shared_ptr<const TaveloTranslate> trad, QWidget* parent);
};
