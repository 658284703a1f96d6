/*
 * Maps the key typed on the command line to a script's name, description and factory. A new script
 * needs its header and one line in the table.
 */
#include "core/scripts/ScriptTable.h"

#include "core/scripts/OrvaMesh.h"
#include "core/scripts/Script3DST.h"
#include "core/scripts/ScriptGis.h"
#include "core/scripts/ScriptHello.h"
#include "core/scripts/ScriptListSolver.h"
#include "core/scripts/ScriptResults.h"
#include "core/scripts/ScriptRun.h"

namespace {

// S needs static `name` and `description` and a constructor taking (app, conf, args).
template <class S> ScriptKind kind(const char* key)
{
    return { QString::fromLatin1(key), QString::fromLatin1(S::name), QString::fromLatin1(S::description),
        [](QCoreApplication* app, Config& conf, const QStringList& args) -> std::unique_ptr<AScript> {
            return std::make_unique<S>(app, conf, args);
        } };
}

}

const std::vector<ScriptKind>& script_table()
{
    static const std::vector<ScriptKind> table = {
        kind<ScriptHello>("hello"),
        kind<ScriptListSolver>("solvers"),
        kind<ScriptExport>("export"),
        kind<ScriptRun>("run"),
        kind<Script3DST>("3DST"),
        kind<OrvaMesh>("mesh"),
        kind<ScriptResults>("results"),
        kind<ScriptGis>("gis"),
    };
    return table;
}

// The match is exact, so "3dst" finds nothing and gives null. The pointer stays valid, as the
// static table never changes.
const ScriptKind* find_script(const QString& key)
{
    for (const ScriptKind& k : script_table())
        if (k.key == key)
            return &k;
    return nullptr;
}
