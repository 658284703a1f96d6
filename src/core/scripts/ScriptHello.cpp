/*
 * Logs a fixed greeting and returns 0, without reading study or solver.
 */
#include "core/scripts/ScriptHello.h"

#include "core/tools/Logger.h"

void ScriptHello::usage() { logger::info(QStringLiteral("Usage : %1 hello").arg(_args.value(0))); }

int ScriptHello::run()
{
    logger::info(QStringLiteral("Hello from Tavelo2 script !"));
    return 0;
}
