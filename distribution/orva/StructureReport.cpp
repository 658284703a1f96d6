/*
 * Follows each structure through a run: one call logs a structure when its regime differs from the
 * last one seen and keeps its largest discharge, and a closing call logs those peaks. Both walk
 * the states in step with the model's structures.
 */
#include "StructureReport.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace orva {

// The model is held by reference and must outlive the report.
StructureReport::StructureReport(const Model& model)
    : _model(model)
    , _states(model.structures.size())
{
}

void StructureReport::record(double time, const std::vector<double>& z, const std::vector<double>& q, Log& log)
{
    for (std::size_t k = 0; k < _states.size(); ++k) {
        const Structure& s = _model.structures[k];
        // A reach starting at 10 and box 2 give the levels z[12] and z[13].
        const std::size_t g = _model.reaches[s.reach].first + s.box;
        State& state = _states[k];
        const char* now = regime(s, z[g], z[g + 1]);
        // The regimes are string literals, so the kept pointer stays valid between calls.
        if (!state.regime || std::strcmp(now, state.regime) != 0) {
            char text[256];
            std::snprintf(text, sizeof text, "Structure %s at %.0f s: %s (upstream %.3f m, downstream %.3f m)",
                s.name.c_str(), time, now, z[g], z[g + 1]);
            log.line(text);
            state.regime = now;
        }
        // The Borda loss stands alone on its interval: the river's discharge passes it.
        const double through = std::fabs(s.letter == 'A' ? q[g] : structure_flow(s, z[g], z[g + 1]).q);
        // The peak starts at -1, so a first discharge of 0 counts; an equal later one keeps the
        // earlier time.
        if (through > state.peak) {
            state.peak = through;
            state.peak_time = time;
            // Signed, unlike the peak: negative when the flow goes back.
            state.peak_loss = z[g] - z[g + 1];
        }
    }
}

void StructureReport::summary(Log& log) const
{
    for (std::size_t k = 0; k < _states.size(); ++k) {
        const State& state = _states[k];
        char text[256];
        std::snprintf(text, sizeof text, "Structure %s: peak discharge %.3f m3/s at %.0f s, head loss %.3f m",
            _model.structures[k].name.c_str(), state.peak, state.peak_time, state.peak_loss);
        log.line(text);
    }
}

} // namespace orva
