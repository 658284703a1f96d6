/*
 * Checks how typed and pasted text becomes the cells of a two-column value table, and how doubles
 * turn back into text. The conversion tests call to_time_value and decimal_text directly. The
 * table tests go through a TimeOverDischarge condition, whose first column holds whole seconds and
 * whose second holds doubles. The steps of the row test build on each other, so a step added or
 * moved there shifts the rows that later ones look at.
 */
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/tools/ValueTable.h"
#include "core/tools/DecimalText.h"
#include "core/tools/TimeTools.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using namespace boundary_condition;

struct TimeCase {
    QVariant input;
    QVariant expected;
};

TEST(TimeConversion, PicksTheReaderByTheShapeOfTheText)
{
    // Built from local time, so the date cases hold whatever the machine's time zone. It is a
    // double: a date is expected to give a double, the other cases a qint64.
    const double new_year = timestamp(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime));
    const TimeCase cases[] = {
        { QStringLiteral("01:00:00"), qint64(3600) },
        { QStringLiteral("001:00:00:00"), qint64(86400) },
        { QStringLiteral("002:01:01:01"), qint64(2 * 86400 + 3661) },
        { QStringLiteral("3600.5"), qint64(3600) },
        { QStringLiteral("3601.5"), qint64(3602) },
        { QStringLiteral("-0.5"), qint64(0) },
        { QStringLiteral("42"), qint64(42) },
        { QStringLiteral(" 42 "), qint64(42) },
        { QStringLiteral("2024-01-01"), new_year },
        { QStringLiteral("01/01/24"), new_year },
        { QVariant(7200.9), qint64(7200) },
        { QVariant(-7.9), qint64(-7) },
        { QVariant(qint64(12)), qint64(12) },
    };
    for (const TimeCase& c : cases) {
        const QVariant value = to_time_value(c.input);
        // Variants of different number types can compare equal, so the type is checked on its own.
        EXPECT_EQ(value.userType(), c.expected.userType()) << c.input.toString().toStdString();
        EXPECT_EQ(value, c.expected) << c.input.toString().toStdString();
    }
}

TEST(TimeConversion, RefusesTextThatIsNoTime)
{
    for (const char* text : { "abc", "1e3", "1.2.3", "", "3.600,5", "nan." })
        EXPECT_THROW(to_time_value(QString::fromLatin1(text)), std::invalid_argument) << text;
    // Either decimal mark rounds half to even.
    EXPECT_EQ(to_time_value(QStringLiteral("3600,5")), QVariant(qint64(3600)));
    EXPECT_EQ(to_time_value(QStringLiteral("3601.5")), QVariant(qint64(3602)));
}

TEST(DecimalText, ShortestRoundTripWithAFraction)
{
    const std::pair<double, const char*> cases[]
        = { { 35.0, "35.0" }, { 12.25, "12.25" }, { 100.0, "100.0" }, { 0.1, "0.1" }, { -2.5, "-2.5" }, { 0.0, "0.0" },
              { 1e16, "1e+16" }, { 1e-5, "1e-05" }, { 1234567.125, "1234567.125" } };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(decimal_text(value), QString::fromLatin1(text)) << text;
}

TEST(ValueTable, RowOperationsKeepTypesAndOrder)
{
    auto status = std::make_shared<SavedStatus>();
    TimeOverDischarge bc(std::nullopt, QString(), status);
    EXPECT_EQ(bc.add(0), ValueTable::Row(qint64(0), 0.0));
    bc.insert(0, { qint64(3600), 7.5 });
    // Index 5 is past the two rows, so the row goes to the end: the times are now 3600, 0, 60.
    bc.insert(5, { qint64(60), 1.0 });
    bc.set_i_0(1, QStringLiteral("00:02:00"));
    bc.set_i_1(1, QStringLiteral("2.5"));
    EXPECT_EQ(bc.get_i(1), ValueTable::Row(qint64(120), 2.5));
    EXPECT_THROW(bc.set_i_1(1, QStringLiteral("x")), std::invalid_argument);
    EXPECT_EQ(bc.get_i(1).second, QVariant(2.5)) << "a refused value keeps the cell";

    bc.sort();
    EXPECT_EQ(bc.get_i(0).first, QVariant(qint64(60)));
    EXPECT_EQ(bc.get_i(2).first, QVariant(qint64(3600)));
    bc.sort(true);
    EXPECT_EQ(bc.get_i(0).first, QVariant(qint64(3600)));
    // The descending sort left 3600, 120, 60. Moving row 0 down gives 120, 3600, 60, and moving
    // row 1 up undoes it.
    bc.move_down(0);
    EXPECT_EQ(bc.get_i(1).first, QVariant(qint64(3600)));
    bc.move_up(1);
    EXPECT_EQ(bc.get_i(0).first, QVariant(qint64(3600)));
    bc.delete_({ ValueTable::Row(qint64(60), 1.0) });
    EXPECT_EQ(bc.len(), 2);
    // Of the times 3600 and 120, index 0 removes the first; index 7 names no row and is ignored.
    bc.delete_i({ 0, 7 });
    ASSERT_EQ(bc.len(), 1);
    EXPECT_EQ(bc.get_i(0).first, QVariant(qint64(120)));
    EXPECT_EQ(bc.get_type_column(2), nullptr);
}

TEST(ValueTable, PastedRowsMatchHeaderKeysAndReadDecimalCommas)
{
    TimeOverDischarge bc;
    const QStringList keys { QStringLiteral("discharge"), QStringLiteral("time") };
    EXPECT_EQ(bc.new_from_data({ "time", "discharge" }, { "60", "1,5" }), ValueTable::Row(qint64(60), 1.5));
    EXPECT_EQ(bc.new_from_data(keys, { "2,5", "120" }), ValueTable::Row(qint64(120), 2.5));
    // Without keys the values go by position, and the third has no column to fill.
    EXPECT_EQ(bc.new_from_data({}, { "60", "1,5", "junk" }), ValueTable::Row(qint64(60), 1.5));
    EXPECT_EQ(bc.new_from_data({ "Time", "discharge" }, { "60", "3" }), ValueTable::Row(qint64(0), 3.0))
        << "the translated label is not a key: the column keeps its default";
    EXPECT_EQ(bc.new_from_data({ "time", "time" }, { "1", "2" }), ValueTable::Row(qint64(2), 0.0)) << "last wins";
    EXPECT_EQ(bc.len(), 0) << "a pasted row is not inserted";
}

}
