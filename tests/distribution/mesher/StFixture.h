/*
 * Gives the mesher tests a small model of a reach, with a writer for the input text and a strict
 * reader for the output. Tests build sections from the ready shapes, write them with st_text and
 * write_text, run the mesher, and compare what read_m returns using named, lerp and expect_point.
 * The reader reports bad lines as failures of the running test, so it must be called from within
 * one.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>
#include <gtest/gtest.h>

// Cross-sections as the tests build them and as they read the mesher's M
// files back, independently of the mesher's own code.
struct StPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    QString name;
};

struct StSection {
    double kp = 0;
    QString name;
    QVector<StPoint> points;
};
using StReach = QVector<StSection>;

// The layout Tavelo hands to the mesher.
inline QString st_text(const StReach& reach)
{
    QString text;
    for (int i = 0; i < reach.size(); ++i) {
        const StSection& s = reach[i];
        // Six fields: a running number, two zeros, the number of points, the KP and the name. The
        // reader takes the KP from index 4 and the name from index 5, so a name must not contain a
        // space.
        text += QStringLiteral("%1%2%3%4 %5 %6\n")
                    .arg(i, 6)
                    .arg(0, 6)
                    .arg(0, 6)
                    .arg(s.points.size(), 6)
                    .arg(QString::number(s.kp, 'f', 6), 12)
                    .arg(s.name);
        for (const StPoint& p : s.points) {
            text += QStringLiteral("%1 %2 %3 %4\n")
                        .arg(QString::number(p.x, 'f', 4), -12)
                        .arg(QString::number(p.y, 'f', 4), -12)
                        .arg(QString::number(p.z, 'f', 4), -12)
                        .arg(p.name, -3);
        }
        // This line of three equal values ends a section; the reader looks for the same mark.
        text += QStringLiteral("    999.9990     999.9990     999.9990\n");
    }
    return text;
}

inline void write_text(const QString& path, const QString& text)
{
    QFile file(path);
    // A failed assertion leaves only this function, and the caller goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

inline QString read_text(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, which read_m turns into an empty reach
    // without a failure of its own. Callers therefore check the number of sections first.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Strict on purpose: a line the mesher should not have written fails the
// test instead of being skipped.
inline StReach read_m(const QString& path)
{
    StReach reach;
    bool in_section = false;
    for (const QString& line : read_text(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!in_section) {
            // ASSERT cannot be used in a function that returns a value, so the failure is recorded
            // here and the return below stops the reading.
            EXPECT_GE(fields.size(), 5) << line.toStdString();
            if (fields.size() < 5)
                return {};
            StSection section;
            section.kp = fields[4].toDouble();
            section.name = fields.value(5);
            reach.push_back(section);
            in_section = true;
        } else if (fields.size() == 3 && fields[0] == QLatin1String("999.9990")) {
            in_section = false;
        } else {
            EXPECT_TRUE(fields.size() == 3 || fields.size() == 4) << line.toStdString();
            reach.back().points.push_back(
                { fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), fields.value(3) });
        }
    }
    EXPECT_FALSE(in_section) << "the last cross-section has no end line";
    return reach;
}

inline StSection translated(StSection section, double kp, double dx, double dy, double dz)
{
    // The section is a copy, so the source stays as it was. Point names move along unchanged,
    // which keeps the guide lines connected between the two.
    section.kp = kp;
    for (StPoint& p : section.points) {
        p.x += dx;
        p.y += dy;
        p.z += dz;
    }
    return section;
}

// A trapezoidal channel across the x axis.
inline StSection trapezoid()
{
    return { 0.0, QStringLiteral("P1"),
        { { 0, 0, 105, {} }, { 10, 0, 100, QStringLiteral("rg") }, { 20, 0, 100, QStringLiteral("rd") },
            { 30, 0, 105, {} } } };
}

// Two sections of different point counts sharing the guide lines rg and rd.
inline StReach banks_reach()
{
    // The guide lines cut each section into three parts; each part has one inner or outer point
    // upstream and two downstream, so the parts differ in count as well as the whole.
    const StSection upstream { 0.0, QStringLiteral("A"),
        { { 0, 0, 105, {} }, { 5, 0, 101, QStringLiteral("rg") }, { 15, 0, 99, {} },
            { 25, 0, 101, QStringLiteral("rd") }, { 30, 0, 105, {} } } };
    const StSection downstream { 500.0, QStringLiteral("B"),
        { { 100, 500, 104, {} }, { 102, 500, 103, {} }, { 106, 500, 100, QStringLiteral("rg") }, { 112, 500, 98, {} },
            { 118, 500, 97.5, {} }, { 124, 500, 100, QStringLiteral("rd") }, { 128, 500, 102, {} },
            { 132, 500, 104, {} } } };
    return { upstream, downstream };
}

inline const StPoint* named(const StSection& section, const QString& name)
{
    // Gives null when no point has the name. A second match fails the test, since a guide line
    // crosses a section once. The pointer refers into the section passed in, which must stay
    // alive.
    const StPoint* found = nullptr;
    for (const StPoint& p : section.points) {
        if (p.name == name) {
            EXPECT_EQ(found, nullptr) << "two points named " << name.toStdString();
            found = &p;
        }
    }
    return found;
}

// Coordinates travel with 4 decimals, KPs with 6.
constexpr double coordinate_tolerance = 1e-4;

inline void expect_point(const StPoint& actual, double x, double y, double z)
{
    // Rounding to 4 decimals moves a value by at most 0.00005, half the tolerance.
    EXPECT_NEAR(actual.x, x, coordinate_tolerance);
    EXPECT_NEAR(actual.y, y, coordinate_tolerance);
    EXPECT_NEAR(actual.z, z, coordinate_tolerance);
}

inline StPoint lerp(const StPoint& a, const StPoint& b, double t)
{
    // t = 0 gives a and t = 1 gives b. The name is left empty because a point in between has none
    // of its own.
    return { a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), {} };
}
