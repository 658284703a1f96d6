#include "gui/lateral_contribution/LCTranslate.h"
#include "support/QtPrinters.h"

#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The words of the tables come from the type table and the translation
// tables, which the catalogue test of literal texts cannot see.
TEST(LateralContributionFrench, EveryWordOfBothTablesIsTranslated)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    const LCTranslate list;
    const LCETranslate series;
    int count = 0;
    for (const TaveloTranslate* table :
        { static_cast<const TaveloTranslate*>(&list), static_cast<const TaveloTranslate*>(&series) })
        for (const TaveloTranslate::Source& s : table->sources()) {
            ++count;
            EXPECT_FALSE(french.translate(s.context, s.text).isEmpty()) << s.context << ": " << s.text;
        }
    EXPECT_GT(count, 20);
    EXPECT_EQ(french.translate("LateralContribution", "Begin kp (m)"), QStringLiteral("PK début (m)"));
}

}
