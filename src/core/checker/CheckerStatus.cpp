/*
 * Defines the four check outcomes and how two of them merge into one, with a debug log line for
 * each merge.
 */
#include "core/checker/CheckerStatus.h"

#include "core/tools/Logger.h"

namespace checker {

const STATUS STATUS::OK { 0 };
const STATUS STATUS::WARNING { 1 };
const STATUS STATUS::ERROR { 2 };
// The large value puts UNKNOWN above ERROR for operator>; operator| does not follow that order.
const STATUS STATUS::UNKNOWN { 999 };

QString STATUS::name() const
{
    if (*this == OK)
        return QStringLiteral("OK");
    if (*this == WARNING)
        return QStringLiteral("WARNING");
    if (*this == ERROR)
        return QStringLiteral("ERROR");
    return QStringLiteral("UNKNOWN");
}

STATUS STATUS::operator|(const STATUS& other) const
{
    STATUS result = OK;
    // The order of the tests is the ranking: ERROR | UNKNOWN gives ERROR, while OK | UNKNOWN gives
    // UNKNOWN.
    if (*this == WARNING || other == WARNING)
        result = WARNING;
    else if (*this == ERROR || other == ERROR)
        result = ERROR;
    else if (*this == UNKNOWN || other == UNKNOWN)
        result = UNKNOWN;
    logger::debug(QStringLiteral("CHECKER: STATUS: %1 | %2 = %3").arg(name(), other.name(), result.name()));
    return result;
}

}
