/*
 * Makes usage and run throw NotImplementedMethodeError unless a derived script overrides them.
 */
#include "core/scripts/AScript.h"

#include "core/tools/Exceptions.h"

void AScript::usage() { throw NotImplementedMethodeError::of(*this, QStringLiteral("usage")); }
int AScript::run() { throw NotImplementedMethodeError::of(*this, QStringLiteral("run")); }
