#include "gui/framework/DecimalSpinBox.h"
#include "gui/initial_conditions/GeneratorDialog.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Whatever the system's locale says, the box reads the same numbers.
struct SystemLocale {
    QLocale before;
    explicit SystemLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~SystemLocale() { QLocale::setDefault(before); }
};

void type_into(QDoubleSpinBox* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

}

TEST(DecimalSpinBox, ReadsEitherMarkUnderEveryLocaleAndKeepsWhatItCannotRead)
{
    for (const QLocale& system : { QLocale(QLocale::English, QLocale::UnitedStates),
             QLocale(QLocale::French, QLocale::France), QLocale(QLocale::German, QLocale::Germany) }) {
        const SystemLocale locale(system);
        DecimalSpinBox box;
        box.setDecimals(3);
        box.setRange(0.0, 1e6);
        box.show();
        for (const auto& [typed, value] :
            { std::pair { "1,5", 1.5 }, { "1.5", 1.5 }, { "100,5", 100.5 }, { "2500", 2500.0 }, { ",25", 0.25 } }) {
            type_into(&box, QString::fromLatin1(typed));
            EXPECT_DOUBLE_EQ(box.value(), value) << typed << " " << system.name().toStdString();
        }
        EXPECT_EQ(box.text(), QStringLiteral("0.250")) << "the point is shown in every language";

        // A thousands separator cannot be told from a decimal mark: the text
        // stays as typed, the value stays, and the box says so.
        type_into(&box, QStringLiteral("1.234,5"));
        EXPECT_EQ(box.text(), QStringLiteral("1.234,5"));
        EXPECT_FALSE(box.readable());
        EXPECT_DOUBLE_EQ(box.value(), 0.25);
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("two decimal marks"))) << QToolTip::text().toStdString();
        QToolTip::hideText();
        box.clearFocus();
        EXPECT_EQ(box.text(), QStringLiteral("1.234,5")) << "not put back in silence when the focus leaves";
    }
}

// The dialog of "Generate from a discharge": its OK takes a comma or a point
// as one and a half, and refuses to close on a text that is no number.
TEST(DecimalSpinBox, TheGeneratorDialogTakesTheTypedValueOrStaysOpen)
{
    const SystemLocale locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    for (const auto& [typed, accepted, value] :
        { std::tuple { "1,5", true, 1.5 }, { "1.5", true, 1.5 }, { "1.234,5", false, 0.0 }, { "abc", false, 0.0 } }) {
        DischargeDialog dialog(nullptr, nullptr);
        auto* box = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("doubleSpinBox"));
        ASSERT_NE(qobject_cast<DecimalSpinBox*>(box), nullptr) << "every form's number box is ours";
        dialog.show();
        box->setFocus();
        type_into(box, QString::fromLatin1(typed));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, accepted) << typed;
        EXPECT_EQ(dialog.isVisible(), !accepted) << typed;
        if (accepted)
            EXPECT_DOUBLE_EQ(dialog.value(), value) << typed;
        else
            EXPECT_FALSE(QToolTip::text().isEmpty()) << typed << ": the reason is shown at the box";
        QToolTip::hideText();
    }
}
