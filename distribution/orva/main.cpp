/*
 * Runs one hydraulic study from the command line and returns the process status. The arguments
 * become options, and a Run built on them reads the REP file, builds the model from it and steps
 * through the model's output times. At each time the chosen flow computation yields levels and
 * discharges, which go to the BIN file, the structure and overtopping records and the log. The
 * output names are shared state: they start from the REP file's name, are replaced as the REP file
 * and options are read, and must be settled before the log and writers open them. Errors inside
 * the run end in one place that writes the ERR file.
 */
#include "InputError.h"
#include "Log.h"
#include "Options.h"
#include "Overtopping.h"
#include "QuasiSteady.h"
#include "Unsteady.h"
#include "RepFile.h"
#include "ResultWriters.h"
#include "StructureReport.h"
#include "StudyReader.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace fs = std::filesystem;

namespace orva {

namespace {

// Rounds to whole seconds before splitting, so a fraction can't leave 60 in the seconds field:
// 93784.6 becomes 93785, which gives 001:02:03:05 (days, hours, minutes, seconds).
std::string duration_text(double seconds)
{
    const long long s = std::llround(seconds);
    const long long days = s / 86400;
    char text[64];
    std::snprintf(text, sizeof text, "%03lld:%02lld:%02lld:%02lld", days, (s % 86400) / 3600, (s % 3600) / 60, s % 60);
    return text;
}

// Builds the log line from the values at the last section of every reach that ends in an outlet;
// other reaches are skipped.
std::string time_line(const Model& model, const std::vector<double>& z, const std::vector<double>& q, double time)
{
    std::string text = "Time " + duration_text(time) + " (" + std::to_string(std::llround(time)) + " s):";
    for (std::size_t r = 0; r < model.reaches.size(); ++r) {
        if (!model.network.outlet(r))
            continue;
        const auto& reach = model.reaches[r];
        // Levels and discharges are single arrays over the whole network, where a reach owns a
        // consecutive block: with first 40 and 25 sections, its last section is index 64.
        const std::size_t last = reach.first + reach.sections.size() - 1;
        char part[200];
        std::snprintf(part, sizeof part, " outlet of %s Q = %.3f m3/s, Z = %.3f m;", reach.name.c_str(),
            q[last], z[last]);
        text += part;
    }
    // Drops the semicolon after the last outlet, or the colon of the heading when the network has
    // no outlet.
    text.pop_back();
    return text;
}

// Where the files go, from the REP file's name until the REP file says otherwise.
struct Outputs {
    std::string tra, bin, err, gra;
};

class Run {
public:
    // Keeps a reference to the options, so they must outlive the Run. The names are set here,
    // before anything is read, so that even a REP file that cannot be read leaves a place for the
    // error: study/a.rep gives study/a.TRA and study/a.ERR.
    explicit Run(const Options& options)
        : _options(options)
    {
        const fs::path rep(options.rep);
        _directory = rep.parent_path().string();
        const fs::path base = rep.parent_path() / rep.stem();
        _outputs = { base.string() + ".TRA", base.string() + ".BIN", base.string() + ".ERR", base.string() + ".GRA" };
    }

    int execute();

private:
    // Names in the REP file are relative to its own folder, not to the working directory; an
    // absolute name replaces the folder, as path's / operator does.
    std::string in_directory(const std::string& relative) const { return (fs::path(_directory) / relative).string(); }
    void compute(const Model& model);
    int fail(const std::string& message, int status);

    const Options& _options;
    std::string _directory;
    Outputs _outputs;
    Log _log;
};

// Returns 0 on success, 1 for an error in the input and 2 for any other failure, including a log
// that cannot be written to the end.
int Run::execute()
{
    const auto started = std::chrono::steady_clock::now();
    try {
        _log.line("Orva 8 stand-in solver (version " + std::to_string(solver_version) + ")");
        _log.line("Study: " + _options.rep);
        for (const auto& unknown : _options.unknown)
            _log.warning("option", "option '" + unknown + "' is not used by this solver");
        const RepFile rep = read_rep_file(_options.rep, _options.rep);
        if (!rep.tra.empty())
            _outputs.tra = in_directory(rep.tra);
        if (!rep.err.empty())
            _outputs.err = in_directory(rep.err);
        if (!rep.bin.empty())
            _outputs.bin = in_directory(rep.bin);
        // Comes after the REP file's own BIN name, so the command-line option wins when both are
        // given.
        if (!_options.output.empty())
            _outputs.bin = in_directory(_options.output);
        if (!rep.gra.empty())
            _outputs.gra = in_directory(rep.gra);
        // The log can be opened no earlier, since the REP file may have changed its name.
        if (!_log.open(_outputs.tra))
            throw std::runtime_error("cannot write the file '" + _outputs.tra + "'");
        const Model model = read_study(rep, _directory, _log, !_options.steady);
        compute(model);
    } catch (const InputError& error) {
        // Input errors have a status of their own, so a caller can tell a bad study from a failed
        // run.
        return fail(error.what(), 1);
    } catch (const std::bad_alloc&) {
        // Must stay ahead of the std::exception handler, which would otherwise take bad_alloc as
        // well.
        return fail("not enough memory for this study", 2);
    } catch (const std::exception& error) {
        return fail(error.what(), 2);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    _log.warning_summary();
    char text[160];
    std::snprintf(text, sizeof text, "Computation finished: %zu warnings, %.3f s", _log.warnings(), elapsed);
    _log.line(text);
    // Opening with trunc leaves an empty ERR file, so the message of an earlier failed run does
    // not survive a successful one.
    std::ofstream(_outputs.err, std::ios::trunc);
    if (!_log.close()) {
        // Goes to the console because the log itself is what failed.
        std::cerr << "ERROR: cannot write the file '" << _outputs.tra << "'\n";
        return 2;
    }
    return 0;
}

// Picks the computation, drives it over the output times in order and then writes the summaries.
// Exceptions pass through to execute, which turns them into a status.
void Run::compute(const Model& model)
{
    const bool sediment = !model.sediment.empty();
    std::unique_ptr<GraWriter> gra;
    if (sediment && _options.coupling == 3) {
        gra = std::make_unique<GraWriter>(_outputs.gra, model);
        _log.line("Bed layers go unchanged to " + _outputs.gra + ": this solver does not move sediment");
    } else if (sediment) {
        _log.line("The ST files carry bed layers; without -c=3 no GRA file is written");
    }
    BinWriter bin(_outputs.bin, model);
    std::unique_ptr<Flow> computation;
    const Unsteady* unsteady = nullptr;
    if (_options.steady) {
        _log.line("Method: quasi-steady gradually varied flow, standard-step method; energy losses by friction "
                  "only, with the mean friction slope of each pair of sections (Strickler); levels never below "
                  "critical depth");
        computation = std::make_unique<QuasiSteady>(model, _log);
    } else {
        char text[400];
        std::snprintf(text, sizeof text,
            "Method: unsteady flow, Saint-Venant equations in conservative form, Preissmann four-point implicit "
            "scheme (theta %.2f), Newton iterations (at most %d per step), friction by Strickler; time step %g s, "
            "reduced by %g down to %g s where a step does not converge",
            model.scheme.theta, model.scheme.max_iterations, model.scheme.timestep, model.scheme.reduction,
            model.scheme.min_timestep);
        _log.line(text);
        auto scheme = std::make_unique<Unsteady>(model, _log);
        // Taken before the move, because the unsteady summary is called on the concrete type while
        // the computation is owned through the base pointer. It stays null in a steady run.
        unsteady = scheme.get();
        computation = std::move(scheme);
    }
    Flow& flow = *computation;
    StructureReport structures(model);
    Overtopping overtopping(model);
    std::vector<double> levels;
    // Lowest and highest level and discharge of each reach over the run.
    std::vector<std::array<double, 4>> extremes(model.reaches.size(), { HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL });
    // Starting at the first output time makes the first pass through the loop write a log line.
    double next_line = model.times.front();
    const double first = model.times.front();
    const double span = model.times.back() - first;
    // A progress line each time the share done moves by a thousandth: a run
    // of millions of output times must not flood the console.
    long long shown = -1;
    for (std::size_t k = 0; k < model.times.size(); ++k) {
        const double time = model.times[k];
        flow.compute(time);
        // A single output time has no span to divide by and counts as complete. Otherwise 250 s
        // into a span of 1000 s gives 250 thousandths.
        const long long thousandths = span > 0 ? std::llround(1000 * (time - first) / span) : 1000;
        if (thousandths != shown || k + 1 == model.times.size()) {
            _log.progress(time - first, span);
            shown = thousandths;
        }
        // The writers, the records and the extremes below take these converted levels, not the
        // flow's own, so the log and the results agree.
        shown_levels(model, flow.levels(), levels);
        bin.write(time, levels, flow.discharges());
        structures.record(time, levels, flow.discharges(), _log);
        overtopping.record(time, levels);
        if (gra)
            gra->write(time);
        for (std::size_t r = 0; r < model.reaches.size(); ++r) {
            const auto& reach = model.reaches[r];
            auto& e = extremes[r];
            for (std::size_t g = reach.first; g < reach.first + reach.sections.size(); ++g) {
                e = { std::min(e[0], levels[g]), std::max(e[1], levels[g]),
                    std::min(e[2], flow.discharges()[g]), std::max(e[3], flow.discharges()[g]) };
            }
        }
        if (time >= next_line || k + 1 == model.times.size()) {
            _log.line(time_line(model, levels, flow.discharges(), time));
            // Counted from the start rather than added up: a step below the
            // spacing of the doubles near `time` would never move it on.
            const double start = model.times.front();
            // Moves to the next multiple of the log step after this time: with start 0 and a step
            // of 600, time 1500 gives 1800, and so does 1200 exactly. Without a positive step the
            // limit is infinite, leaving the first and last lines.
            next_line = model.log_step > 0 ? start + (std::floor((time - start) / model.log_step) + 1) * model.log_step
                                           : HUGE_VAL;
        }
    }
    bin.close();
    if (gra)
        gra->close();
    structures.summary(_log);
    overtopping.report(_log);
    if (unsteady)
        unsteady->summary(_log);
    else
        static_cast<const QuasiSteady&>(*computation).summary(_log);
    _log.line("Written " + _outputs.bin + ": " + std::to_string(model.times.size()) + " output times x "
        + std::to_string(model.section_count) + " cross-sections");
    for (std::size_t r = 0; r < model.reaches.size(); ++r) {
        const auto& e = extremes[r];
        char text[256];
        std::snprintf(text, sizeof text, "Reach %s: level from %.3f to %.3f m, discharge from %.3f to %.3f m3/s",
            model.reaches[r].name.c_str(), e[0], e[1], e[2], e[3]);
        _log.line(text);
    }
}

// Records the failure in both the log and the ERR file, then hands the status back for execute to
// return.
int Run::fail(const std::string& message, int status)
{
    _log.error(message);
    _log.line("Computation stopped");
    std::ofstream err(_outputs.err, std::ios::trunc);
    err << "ERROR: " << message << '\n';
    // A failure before execute opened the log, such as an unreadable REP file, still gets a TRA
    // file, under the name known so far.
    if (!_log.is_open())
        _log.open(_outputs.tra);
    _log.close();
    return status;
}

} // namespace

} // namespace orva

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const auto options = orva::parse_options(arguments, error);
    if (!options) {
        std::cerr << "orva: " << error << '\n' << orva::usage << '\n';
        return 2;
    }
    // The options live in main until execute returns, as the reference held by the Run requires.
    return orva::Run(*options).execute();
}
