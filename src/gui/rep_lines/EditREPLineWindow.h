#pragma once

#include "core/model/rep_line/REPLine.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

class TaveloWindow;

// One REP line; accepting hands all its fields to the list window's undo
// stack as one command.
class EditREPLineWindow : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "REPLineDialog";
    static constexpr const char* _tavelo_name = "Edit Orva REP lines";
    static QVector<FormObject> form_objects();

    EditREPLineWindow(Study* study, REPLinePtr line, TaveloWindow* list_window);

    const REPLinePtr& line() const { return _line; }

    void accept() override;

private:
    REPLinePtr _line;
    TaveloWindow* _list_window;
};
