#pragma once

#include "gui/framework/AWidget.h"
#include "gui/framework/FormObject.h"

// A duration editor: whole days plus a time of day.
class TaveloExtendedTimeEdit : public AWidget {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "extendedTimeEdit";
    static QVector<FormObject> form_objects();

    explicit TaveloExtendedTimeEdit(QWidget* parent = nullptr);

    // "2 days, 3:04:05" (days, a word, a comma, the time) or "3:04:05".
    void set_time(const QString& text);
    // The duration in seconds.
    qint64 get_time() const;
};
