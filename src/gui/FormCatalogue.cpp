#include "gui/framework/DummyWindow.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloExtendedDateTimeEdit.h"
#include "gui/framework/TaveloExtendedTimeEdit.h"

// Every window class adds its table here.
QVector<FormTable> form_catalogue() {
    return {
        form_table_of<DummyWindow>(),
        { QStringLiteral("Widgets/") + TaveloExtendedTimeEdit::_tavelo_ui,
            TaveloExtendedTimeEdit::form_objects() },
        { QStringLiteral("Widgets/") + TaveloExtendedDateTimeEdit::_tavelo_ui,
            TaveloExtendedDateTimeEdit::form_objects() },
    };
}
