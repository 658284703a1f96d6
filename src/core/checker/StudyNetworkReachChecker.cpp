/*
 * Runs the shared opening test, check_study, as a check of its own and adds nothing to it.
 */
#include "core/checker/StudyNetworkReachChecker.h"

#include <QCoreApplication>

StudyNetworkReachChecker::StudyNetworkReachChecker()
{
    _name = QCoreApplication::translate("Checker", "Study network reach checker");
    _description = QCoreApplication::translate("Checker", "Check if exists at least one reach for study");
    _modules = Modules::NETWORK;
}

bool StudyNetworkReachChecker::run(const Study* study)
{
    // The error code is already set when this returns false.
    if (!check_study(study))
        return false;
    set_ok();
    return true;
}
