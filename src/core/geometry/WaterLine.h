#pragma once

#include <QPointF>
#include <QVector>
#include <optional>

// The hydraulic read-out of a cross-section at a water level: wetted area,
// wetted perimeter and top width, from the section's stations and elevations.

struct TrimmedSection {
    QVector<double> x;
    QVector<double> z;
    double lower_bank = 0.0; // the lower of the two banks left after trimming
};

// Drops the outer points that rise towards the section (levees), so that the
// water is bounded by the first and last points that remain.
TrimmedSection geometrie_sans_rebord(const QVector<double>& x, const QVector<double>& z);

struct WaterLine {
    double area = 0.0;
    double perimeter = 0.0;
    double width = 0.0;
    QVector<QVector<QPointF>> polygons; // one closed outline per wet stretch
};

// All zeros unless lowest < level <= section.lower_bank; lowest is the
// lowest elevation of the whole section.
WaterLine calcul_ligne_eau(const TrimmedSection& section, double lowest, double level);

struct ReadOut {
    double level = 0.0; // the clicked elevation, lowered to the lower bank
    WaterLine line;
};

// The read-out of a click at elevation click_z; none below the section's
// lowest point.
std::optional<ReadOut> hydraulic_read_out(const QVector<double>& x, const QVector<double>& z, double click_z);
