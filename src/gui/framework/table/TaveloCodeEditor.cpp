/*
 * Sets up a QScintilla editor with a fixed-pitch font, JavaScript highlighting, line numbers and
 * brace matching.
 */
#include "gui/framework/table/TaveloCodeEditor.h"

#include <Qsci/qscilexerjavascript.h>

TaveloCodeEditor::TaveloCodeEditor(QWidget* parent)
    : QsciScintilla(parent)
{
    QFont font(QStringLiteral("Monospace"), 10);
    font.setFixedPitch(true);
    setFont(font);
    setMarginsFont(font);
    auto* lexer = new QsciLexerJavaScript(this);
    // Once set, the lexer's fonts replace the editor's own.
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    setLexer(lexer);
    setMarginLineNumbers(0, true);
    // Room for five digits plus 6 pixels.
    setMarginWidth(0, QFontMetrics(font).horizontalAdvance(QStringLiteral("00000")) + 6);
    setAutoIndent(true);
    setBraceMatching(QsciScintilla::SloppyBraceMatch);
}
