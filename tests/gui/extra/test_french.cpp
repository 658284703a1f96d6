/*
 * Gathers the source texts of three translation tables and the solver parameter labels, each with
 * its context, and looks them up in the compiled French catalogue, where a missing entry comes
 * back empty.
 */
#include "core/solver/ParameterTable.h"
#include "core/solver/SolverRegistry.h"
#include "gui/additional_files/AddFileListWindow.h"
#include "gui/rep_lines/REPLineListWindow.h"
#include "gui/solver_parameters/SolverParametersWindow.h"
#include "support/QtPrinters.h"

#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The tables' own words and the parameter labels kept in the solver code
// escape the catalogue test that reads literal texts.
TEST(ExtraEditorsFrench, EveryWordOfTheTablesAndEveryLabelIsTranslated)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    QVector<QPair<QByteArray, QByteArray>> texts;
    const AddFileTranslate files;
    const REPLineTranslate lines;
    const ParamTranslate params;
    for (const TaveloTranslate* table : std::initializer_list<const TaveloTranslate*> { &files, &lines, &params })
        for (const TaveloTranslate::Source& s : table->sources())
            texts << qMakePair(QByteArray(s.context), QByteArray(s.text));
    // A parameter without a label is listed under its raw name, so that name needs a translation
    // too.
    for (const ParameterDefault& p : parameter_defaults(ParameterLevel::Orva8))
        texts << qMakePair(QByteArray("SolverParameters"), parameter_label(p.name).value_or(p.name).toUtf8());
    // Guards against a pass on an empty or shortened list, for which the loop below would have
    // little or nothing to check.
    ASSERT_GT(texts.size(), 40);
    for (const auto& [context, text] : texts)
        EXPECT_FALSE(french.translate(context.constData(), text.constData()).isEmpty())
            << context.constData() << ": " << text.constData();
}

}
