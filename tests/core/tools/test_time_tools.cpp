/*
 * Checks the conversions between date texts, local times and seconds since the epoch, and between
 * durations and their four-field text. The date tests compare with UTC constants shifted by the
 * local offset, so they depend on the fixed time zone. Durations are plain counts of seconds and
 * involve no zone.
 */
#include "core/tools/TimeTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

// The test process runs with TZ fixed to central European time (see the
// test environment), so local dates have a known offset: +1 h in winter,
// +2 h in summer.
namespace {

constexpr double feb_1_2024_utc = 1706745600.0; // 2024-02-01 00:00:00 UTC
constexpr double hour = 3600.0;

// Guards the expected values below: in another zone the local dates would be off by the difference
// in offset, and this test shows the cause.
TEST(TimeZone, TestsRunInCentralEuropeanTime) { EXPECT_STREQ(std::getenv("TZ"), "CET-1CEST,M3.5.0,M10.5.0/3"); }

struct DateCase {
    const char* text;
    double expected;
    // GoogleTest prints a failing parameter with this operator, so the report shows the date text
    // instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const DateCase& c) { return out << '"' << c.text << '"'; }
};

// The parameterised tests run under the suite name Layouts/DmyDates, so the plain tests further
// down can use DmyDates without two fixtures meeting in one suite.
class DmyDates : public ::testing::TestWithParam<DateCase> { };

TEST_P(DmyDates, ReadAsLocalTime)
{
    EXPECT_DOUBLE_EQ(date_dmy_to_timestamp(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// Local winter time is one hour ahead of UTC: 10:30 is 09:30 UTC, hence the 9.5 hours. Two-digit
// years turn over between 68 and 69.
INSTANTIATE_TEST_SUITE_P(Layouts, DmyDates,
    ::testing::Values(DateCase { "01/02/24", feb_1_2024_utc - hour },
        DateCase { "01/02/24 10:30", feb_1_2024_utc + 9.5 * hour },
        DateCase { "01/02/24 10:30:15", feb_1_2024_utc + 9.5 * hour + 15 },
        DateCase { "01/02/24 10:30:15.5", feb_1_2024_utc + 9.5 * hour + 15.5 },
        DateCase { "01/02/24 10:30:15.000250", feb_1_2024_utc + 9.5 * hour + 15.00025 },
        DateCase { "01/07/24", 1719792000.0 - 2 * hour }, // summer time: UTC+2
        DateCase { "31/12/68", 3124137600.0 - hour }, // 68 is 2068
        DateCase { "01/01/69", -31536000.0 - hour })); // 69 is 1969

TEST(DmyDates, TooManyColonsGiveTheCurrentTime)
{
    // This layout is not an error but falls back to the clock. The margin of 5 s covers the
    // whole-second reading and the time between the two calls.
    const double now = double(std::time(nullptr));
    EXPECT_NEAR(date_dmy_to_timestamp(QStringLiteral("01/02/24 10:30:15:01")), now, 5.0);
}

TEST(DmyDates, ValuesOutsideTheLayoutAreErrors)
{
    for (const char* text : { "32/01/24", "01/13/24", "01/02/24 25:00", "01-02-24", "01/02/24 10:30:15.5x", "" })
        EXPECT_THROW(date_dmy_to_timestamp(QString::fromUtf8(text)), std::invalid_argument) << text;
}

class IsoDates : public ::testing::TestWithParam<DateCase> { };

TEST_P(IsoDates, ReadWithOrWithoutOffset)
{
    EXPECT_DOUBLE_EQ(date_iso_to_timestamp(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// An offset in the text replaces the local zone: 10:30:15-02:30 is 13:00:15 UTC, while the same
// time without an offset is 09:30:15 UTC.
INSTANTIATE_TEST_SUITE_P(Forms, IsoDates,
    ::testing::Values(DateCase { "2024-02-01", feb_1_2024_utc - hour },
        DateCase { "2024-02-01T10", feb_1_2024_utc + 9 * hour },
        DateCase { "2024-02-01 10:30", feb_1_2024_utc + 9.5 * hour },
        DateCase { "2024-02-01T10:30:15", feb_1_2024_utc + 9.5 * hour + 15 },
        DateCase { "2024-02-01T10:30:15.250", feb_1_2024_utc + 9.5 * hour + 15.25 },
        DateCase { "2024-02-01T10:30:15.000001", feb_1_2024_utc + 9.5 * hour + 15.000001 },
        DateCase { "2024-02-01T10:30:15+00:00", feb_1_2024_utc + 10.5 * hour + 15 },
        DateCase { "2024-02-01T10:30:15-02:30", feb_1_2024_utc + 13 * hour + 15 },
        DateCase { "2024-02-01T10:30:15.500+05:00", feb_1_2024_utc + 5.5 * hour + 15.5 }));

TEST(IsoDates, MalformedTextsAreErrors)
{
    // Fields need their full width, a fraction of two digits is refused, and an offset needs its
    // colon.
    for (const char* text : { "2024-2-01", "2024-02-30", "2024-02-01T10:30:15.12", "2024-02-01T1", "01/02/24",
             "2024-02-01T10:30+0100", "" })
        EXPECT_THROW(date_iso_to_timestamp(QString::fromUtf8(text)), std::invalid_argument) << text;
}

TEST(LocalTimestamp, IsTheInverseOfLocalTime)
{
    const QDateTime local(QDate(2024, 7, 1), QTime(12, 0, 0, 500), Qt::LocalTime);
    EXPECT_DOUBLE_EQ(timestamp(local), 1719828000.5);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(timestamp(local) * 1000)), local);
}

struct DurationCase {
    const char* text;
    qint64 seconds;
};

TEST(OldDuration, ReadsFourFieldsOnly)
{
    // The fields are days, hours, minutes and seconds: 86400 + 3600 + 60 + 1 = 90061. Each may
    // carry its own sign, so "0:+1:00:-30" is 3600 - 30 = 3570. Another number of fields gives 0
    // instead of an error.
    const DurationCase cases[] = {
        { "001:01:01:01", 90061 },
        { "01:01:01", 0 },
        { "1:2:3:4:5", 0 },
        { "", 0 },
        { "000:00:00:00", 0 },
        { "-1:00:00:00", -86400 },
        { "0:+1:00:-30", 3570 },
        { "1000:00:00:00", 86400000 },
    };
    for (const DurationCase& c : cases)
        EXPECT_EQ(old_tavelo_date_to_timestamp(QString::fromUtf8(c.text)), c.seconds) << c.text;
    // With four fields present, one that is empty or not a whole number throws.
    for (const char* bad : { "a:00:00:00", "1.5:00:00:00", "::00:00" })
        EXPECT_THROW(old_tavelo_date_to_timestamp(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}

TEST(OldDuration, WritesPaddedFields)
{
    // Days are padded to three digits but not cut at three, so 1000 days keep four and still read
    // back.
    const DurationCase cases[] = {
        { "000:00:00:00", 0 },
        { "000:00:00:59", 59 },
        { "001:01:01:01", 90061 },
        { "100:00:00:00", 100 * 86400 },
        { "1000:00:00:00", 1000 * 86400 },
        { "000:23:59:59", 86399 },
    };
    for (const DurationCase& c : cases) {
        EXPECT_EQ(timestamp_to_old_tavelo_date(c.seconds), QString::fromUtf8(c.text));
        EXPECT_EQ(old_tavelo_date_to_timestamp(timestamp_to_old_tavelo_date(c.seconds)), c.seconds);
    }
}

}
