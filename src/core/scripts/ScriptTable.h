#pragma once

#include "core/scripts/AScript.h"

#include <functional>
#include <memory>
#include <vector>

struct ScriptKind {
    QString key;
    QString name;
    QString description;
    std::function<std::unique_ptr<AScript>(QCoreApplication*, Config&, const QStringList&)> make;
};

// The scripts in the order of the help text.
const std::vector<ScriptKind>& script_table();
const ScriptKind* find_script(const QString& key);
