#include "core/solver/Orva8.h"

#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/solver/OrvaResultFiles.h"

Orva8::Orva8(const QString& name)
    : Orva(name) {
    _type = QStringLiteral("orva8");
}

ParameterDefaults Orva8::default_parameters() {
    return parameter_defaults(ParameterLevel::Orva8);
}

std::shared_ptr<Results> Orva8::results(Study& study, const QString& directory,
    OutputQueue* queue, const QString& name, std::optional<bool> with_gra) {
    auto results = new_results(study, directory, name);
    read_bin(*results, queue);
    if (with_gra.value_or(reads_gra()) && study.river()->has_sediment())
        read_gra(*results, queue);
    return results;
}

OrvaFake7::OrvaFake7(const QString& name)
    : Orva8(name) {
    _type = QStringLiteral("orva_fake7");
}
