/*
 * Declares a form-based widget that is set from text but read back as a QDateTime.
 */
#pragma once

#include "gui/framework/AWidget.h"
#include "gui/framework/FormObject.h"

#include <QDateTime>

// A date-and-time editor.
class TaveloExtendedDateTimeEdit : public AWidget {
    Q_OBJECT
public:
    // form_table_of() pairs this name with form_objects(), so both must describe the same form.
    static constexpr const char* _tavelo_ui = "extendedDateTimeEdit";
    static QVector<FormObject> form_objects();

    explicit TaveloExtendedDateTimeEdit(QWidget* parent = nullptr);

    // "yyyy-MM-dd hh:mm:ss", local time.
    void set_time(const QString& text);
    QDateTime get_time() const;
};
