/*
 * Tracks by how much and when the water stood highest above the top of each section, and turns
 * that into warnings. The arrays run in global section order: record indexes them directly, report
 * through each reach's first section.
 */
#include "Overtopping.h"

#include "Flow.h"

#include <cstdio>

namespace orva {

Overtopping::Overtopping(const Model& model)
    : _model(model)
    , _peak(model.section_count)
{
    for (const ReachModel& reach : model.reaches)
        for (const SectionTable& section : reach.sections)
            _top.push_back(section.top());
}

void Overtopping::record(double time, const std::vector<double>& z)
{
    // Heights start at 0 and only a strictly greater one replaces them, so a level at or below the
    // top leaves no trace and the earliest time of a repeated peak is kept: 0.3 m at 600 s and
    // again at 900 s reports 600 s.
    for (std::size_t j = 0; j < _top.size(); ++j) {
        const double height = z[j] - _top[j];
        if (height > _peak[j].height)
            _peak[j] = { height, time };
    }
}

void Overtopping::report(Log& log) const
{
    for (const ReachModel& reach : _model.reaches)
        for (std::size_t i = 0; i < reach.sections.size(); ++i) {
            const Peak& peak = _peak[reach.first + i];
            if (!(peak.height > 0))
                continue;
            char text[200];
            std::snprintf(text, sizeof text,
                ": the water rose %.3f m above the highest point of the section (%.3f m); the section was extended "
                "by vertical walls",
                peak.height, reach.sections[i].top());
            log.warning("overtopped", describe(peak.time, reach, i) + text, false);
        }
}

} // namespace orva
