#pragma once

#include <QDoubleSpinBox>

// The spin box of every form: it shows the point and reads "1.5" and "1,5"
// alike, whatever the language and the system's locale, where Qt's own box
// takes the other mark for a thousands separator and reads 15. A text that
// is no number ("1.234,5", letters) stays as typed and is turned down with a
// word at the box, never shortened or put back behind the user's back.
class DecimalSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget* parent = nullptr);

    // The text reads as one number within the box's range.
    bool readable() const;
    // Says at the box why its text is no value: what a dialog calls before
    // it takes the value.
    void say_unreadable();

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    // Qt's strips the "thousands separators", a comma of the C locale: a
    // text that is no number is left for the user to mend.
    void fixup(QString& text) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString number_part(const QString& text) const;
    QString refusal(const QString& number) const;
};
