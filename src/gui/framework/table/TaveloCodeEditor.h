#pragma once

#include <Qsci/qsciscintilla.h>

// The debug console's source editor, highlighting the console's script
// language.
class TaveloCodeEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit TaveloCodeEditor(QWidget* parent = nullptr);
};
