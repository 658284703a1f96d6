/*
 * Exports a study for the Orva solver, names the files it reads and writes, and decides which
 * command-line arguments it gets. An export runs its steps inside guarded_export(), which turns an
 * exception into a logged failure and publishes the collected names of nodes and reaches only when
 * all steps succeed. The file names derive from the study held in _study, so the methods that take
 * a study store it before they ask for a name.
 */
#include "core/solver/Orva.h"

#include "core/checker/OrvaBoundaryConditionChecker.h"
#include "core/checker/OrvaGeometryGuideLineChecker.h"
#include "core/checker/OrvaNetworkGraphChecker.h"
#include "core/checker/SolverParametersChecker.h"
#include "core/model/additional_file/AddFileList.h"
#include "core/model/solver_parameters/SolverParametersList.h"
#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/solver/ParameterTable.h"
#include "core/solver/SolverMessages.h"
#include "core/solver/orva/OrvaFormat.h"
#include "core/solver/orva/OrvaInputWriter.h"
#include "core/solver/orva/OrvaReachFiles.h"
#include "core/tools/CommandLine.h"
#include "core/tools/FileNames.h"
#include "core/tools/Logger.h"
#include "core/tools/Timers.h"

#include <QRegularExpression>

namespace {

Timer export_timer("Orva", "export");

}

Orva::Orva(const QString& name)
    : CommandLineSolver(name)
{
    // The type id also selects the parameter set, through get_params(type()).
    _type = QStringLiteral("orva");
    // For a study with the stem "a", the words after the program are "a.REP", "-o" and "a.BIN".
    _cmd_solver = QStringLiteral("@path @input -o @output");
}

ParameterDefaults Orva::default_parameters() { return parameter_defaults(ParameterLevel::Orva); }

Checkers Orva::checkers_of(const QString& version)
{
    // Built anew on each call, so no two callers share a checker.
    return { std::make_shared<OrvaNetworkGraphChecker>(true, version),
        std::make_shared<OrvaNetworkGraphChecker>(false, version),
        std::make_shared<OrvaGeometryGuideLineChecker>(version),
        std::make_shared<OrvaBoundaryConditionChecker>(version), std::make_shared<SolverParametersChecker>(version) };
}

QStringList Orva::cmd_args(Study& study)
{
    QStringList args = CommandLineSolver::cmd_args(study);
    // Once, whether the row chose it or a script typed it among the arguments.
    if (study.river()->get_params(type())->steady() && !args.contains(QLatin1String(steady_argument)))
        args << QLatin1String(steady_argument);
    return args << QStringLiteral("-r");
}

// Splits the parameter text with the same parser _format_command() uses, so the words judged are
// those the solver would get. Arguments that cmd_args() adds itself are not looked at. "-r -c=3 -o
// out.BIN" passes, while "-c=x" is refused and named in the message.
std::optional<QString> Orva::refused_arguments(Study& study) const
{
    const QString key = QStringLiteral("all_command_line_arguments");
    const QString text = study.river()->get_params(type())->get_by_key(key).value_or(QString());
    const QStringList words = parse_command_line(text);
    static const QRegularExpression coupling(QStringLiteral("^-c=[0-9]+$"));
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word.isEmpty() || word == QLatin1String("-r") || word == QLatin1String("--steady")
            || coupling.match(word).hasMatch())
            continue;
        // A closing "-o" with no name after it fails this test and falls through to the refusal.
        if (word == QLatin1String("-o") && i + 1 < words.size()
            && path_inside(QStringLiteral("."), words[i + 1])) {
            // Steps over the file name, which would otherwise be judged as an option.
            ++i;
            continue;
        }
        return QStringLiteral("The solver parameter \"%1\" holds '%2', which this solver does not take from a "
                              "study: its options are -r, -c=N, --steady and -o with a file name inside the working "
                              "directory")
            .arg(key, word == QLatin1String("-o") ? word + QLatin1Char(' ') + words.value(i + 1) : word);
    }
    return std::nullopt;
}

// Empty until a study is set; input_param() would then give just ".REP".
QString Orva::file_stem() const { return _study ? orva_format::base_name(_study->name()) : QString(); }

QString Orva::input_param() const { return file_stem() + QStringLiteral(".REP"); }
QString Orva::output_param() const { return file_stem() + QStringLiteral(".BIN"); }
QString Orva::log_file() const { return file_stem() + QStringLiteral(".TRA"); }

bool Orva::export_(Study& study, const QString& directory, OutputQueue* queue)
{
    return guarded_export(study, directory, queue, [&](OrvaInputWriter& writer) {
        export_st_files(writer, study);
        export_unlisted_files(study, directory, queue);
    });
}

bool Orva::guarded_export(Study& study, const QString& directory, OutputQueue* queue, const ExportSteps& steps)
{
    // Dropped before the first file is written, since the export may overwrite files the old names
    // describe.
    _study = &study;
    // The files of an export that failed half-way are of no run: no names.
    _message_names.reset();
    // A fresh collector each time, so codes from an export that failed do not leak into this one.
    _export_names = std::make_shared<SolverMessages>();
    const auto done = export_timer([&] {
        try {
            OrvaInputWriter writer(directory, orva_format::base_name(study.name()), queue);
            steps(writer);
            // Reached only if no step threw. The move leaves _export_names null until the next
            // export.
            _message_names = std::move(_export_names);
            return true;
        } catch (const std::exception& error) {
            logger::error(QStringLiteral("Failed to export study to ") + type());
            logger_exception(error);
            return false;
        }
    });
    // No result from the timer counts as a failed export.
    return done.value_or(false);
}

void Orva::export_st_files(OrvaInputWriter& writer, Study& study)
{
    writer.progress(QStringLiteral("Export ST file"));
    // Null when the call does not come through guarded_export().
    if (!_export_names)
        _export_names = std::make_shared<SolverMessages>();
    // Every file names a node by the same code, whichever reach it is on.
    for (const RiverNodePtr& node : study.river()->nodes())
        _export_names->add_node(QString::fromUtf8(orva_format::node_code(node->id())), node->name());
    // The GRA file is listed once for the whole study, however many reaches have sediment: if the
    // second and third of three do, it is listed right after the second one's ST file.
    bool sediment_listed = false;
    for (const RiverReachPtr& reach : study.river()->enable_edges()) {
        bool has_sediment = false;
        const QString path = orva_files::st_path(*reach);
        // st_body() reports through has_sediment, so the flag means something only after this
        // call. It starts false again for each reach.
        writer.write(path, orva_files::st_body(*reach->reach(), has_sediment));
        // The names cover enabled reaches only, while the nodes above include those of disabled
        // ones.
        _export_names->add_reach(orva_format::reach_stem(reach->id()), reach->name(), path,
            orva_files::st_sections(*reach->reach()));
        if (has_sediment && !sediment_listed) {
            writer.list(writer.file_name("GRA"));
            sediment_listed = true;
        }
    }
}

void Orva::export_unlisted_files(Study& study, const QString& directory, OutputQueue* queue)
{
    std::vector<AdditionalFileText> files;
    // Disabled files are copied with their flag and left out later by export_additional_files(). A
    // write that throws there, or for the description, fails the whole export.
    for (const AddFilePtr& file : study.river()->additional_files()->files())
        files.push_back({ file->is_enabled(), file->path(), file->text() });
    export_additional_files(files, directory, queue);
    export_study_description(study, directory);
}

std::shared_ptr<Results> Orva::new_results(Study& study, const QString& directory, const QString& name)
{
    // Needed before the next line, where file_stem() reads it.
    _study = &study;
    return std::make_shared<Results>(study, this, directory, name.isEmpty() ? file_stem() : name);
}

std::shared_ptr<Results> Orva::results(
    Study& study, const QString& directory, OutputQueue*, const QString& name, std::optional<bool>)
{
    return new_results(study, directory, name);
}

Orva7::Orva7(const QString& name)
    : Orva(name)
{
    // Replaces the id the base constructor has just set; the solver command stays the inherited
    // one.
    _type = QStringLiteral("orva7");
}
