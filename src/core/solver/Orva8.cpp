/*
 * Exports a study to the full set of Orva 8 input files and reads the result files back. Each step
 * of export_ goes through one OrvaInputWriter, which gathers the files to list, and the REP file
 * closes the sequence. Optional inputs are left out when the study has nothing for them. Reading
 * starts with the BIN file, since the GRA reader needs the reaches it makes. OrvaFake7 keeps all
 * of this and changes the type id and the default for GRA.
 */
#include "core/solver/Orva8.h"

#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/rep_line/REPLineList.h"
#include "core/model/reservoir/ReservoirList.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/solver/OrvaResultFiles.h"
#include "core/solver/orva/OrvaBoundaryFiles.h"
#include "core/solver/orva/OrvaInputWriter.h"
#include "core/solver/orva/OrvaParFile.h"
#include "core/solver/orva/OrvaReachFiles.h"
#include "core/solver/orva/OrvaStructureFiles.h"

using namespace orva_files;

namespace {

QString progress_text(const char* extension) { return QStringLiteral("Export %1 file").arg(QLatin1String(extension)); }

// A file that is always written and listed.
void export_file(OrvaInputWriter& writer, const char* extension, const QByteArray& body)
{
    writer.progress(progress_text(extension));
    writer.write(writer.file_name(extension), body);
}

void export_boundary_conditions(OrvaInputWriter& writer, const River& river)
{
    const BoundaryFiles files = boundary_files(river);
    // The entries refer to the lists inside `files`, which must therefore outlive this table. The
    // flag is passed on to conditions_body: false for AVA, true for HYD and LIM.
    const struct {
        const char* extension;
        const Conditions& conditions;
        bool minutes;
    } kinds[] = { { "AVA", files.ava, false }, { "HYD", files.hyd, true }, { "LIM", files.lim, true } };
    // A kind without conditions gets no file and so no entry in the list.
    for (const auto& kind : kinds)
        if (!kind.conditions.empty())
            export_file(writer, kind.extension, conditions_body(kind.conditions, kind.minutes));
    if (!files.qso.empty())
        export_file(writer, "QSO", qso_body(files.qso));
}

void export_initial_conditions(OrvaInputWriter& writer, const River& river, const Reaches& reaches)
{
    writer.progress(progress_text("INI"));
    const QByteArray rows = ini_rows(reaches, *river.initial_conditions());
    // The file is written even without rows, with its header alone, but it is listed only when
    // there is at least one row.
    writer.write(writer.file_name("INI"), ini_header() + rows, !rows.isEmpty());
}

void export_structures_and_reservoirs(OrvaInputWriter& writer, const River& river)
{
    // SIN and VAR go together: both are written as soon as one structure exists, and neither
    // otherwise.
    if (river.hydraulic_structures()->len() > 0) {
        export_file(writer, "SIN", sin_body(river));
        export_file(writer, "VAR", var_body(river));
    }
    if (river.reservoir()->len() > 0)
        export_file(writer, "CAS", cas_body(*river.reservoir()));
}

}

Orva8::Orva8(const QString& name)
    : Orva(name)
{
    _type = QStringLiteral("orva8");
}

ParameterDefaults Orva8::default_parameters() { return parameter_defaults(ParameterLevel::Orva8); }

QStringList Orva8::cmd_args(Study& study)
{
    // The base arguments come first, so a study with sediment ends in "-r -c=3".
    QStringList args = Orva::cmd_args(study);
    if (study.river()->has_sediment())
        args << QStringLiteral("-c=3");
    return args;
}

bool Orva8::export_(Study& study, const QString& directory, OutputQueue* queue)
{
    return guarded_export(study, directory, queue, [&](OrvaInputWriter& writer) {
        const River& river = *study.river();
        const Reaches reaches = river.enable_edges();
        export_st_files(writer, study);
        // Parameters are looked up by type(), so a derived type exports the set stored under its
        // own id.
        export_file(writer, "PAR", par_body(*river.get_params(type())));
        export_file(writer, "NET", net_body(reaches));
        export_boundary_conditions(writer, river);
        export_file(writer, "RUG", rug_body(reaches));
        export_initial_conditions(writer, river, reaches);
        export_structures_and_reservoirs(writer, river);
        export_file(writer, "DEV", dev_body(reaches));
        export_file(writer, "LAT", lat_body(river));
        export_unlisted_files(study, directory, queue);
        // Kept last: a file listed after this point would be missing from the REP file.
        writer.progress(progress_text("REP"));
        writer.write_rep(*river.rep_lines());
    });
}

std::shared_ptr<Results> Orva8::results(
    Study& study, const QString& directory, OutputQueue* queue, const QString& name, std::optional<bool> with_gra)
{
    auto results = new_results(study, directory, name);
    // Must precede read_gra, which looks up reaches instead of creating them.
    read_bin(*results, queue);
    // An explicit `with_gra` overrides the type's default: OrvaFake7 skips GRA when it is unset
    // but reads it when it is true. Without sediment in the study, neither choice reads it.
    if (with_gra.value_or(reads_gra()) && study.river()->has_sediment())
        read_gra(*results, queue);
    return results;
}

OrvaFake7::OrvaFake7(const QString& name)
    : Orva8(name)
{
    _type = QStringLiteral("orva_fake7");
}
