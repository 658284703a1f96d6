#pragma once

#include "core/solver/Orva.h"

// The registered solver type: version 8 of Orva, with sediment parameters.
class Orva8 : public Orva {
public:
    explicit Orva8(const QString& name);

    static ParameterDefaults default_parameters();
    static Checkers checkers() { return checkers_of(QStringLiteral("orva8")); }

    // "-c=3" follows "-r" when the study has sediment: the solver then
    // moves the bed layers and writes them to the GRA file.
    QStringList cmd_args(Study& study) override;
    // Every input file of the solver, the REP file that lists them last.
    bool export_(Study& study, const QString& directory, OutputQueue* queue) override;
    // The BIN file, then the GRA file when asked (by default: when the type
    // reads it) and the study has sediment.
    std::shared_ptr<Results> results(Study& study, const QString& directory, OutputQueue* queue = nullptr,
        const QString& name = QString(), std::optional<bool> with_gra = std::nullopt) override;

protected:
    virtual bool reads_gra() const { return true; }
};

// Orva 8 answering as version 7.
class OrvaFake7 : public Orva8 {
public:
    explicit OrvaFake7(const QString& name);
    static Checkers checkers() { return checkers_of(QStringLiteral("orva_fake7")); }

protected:
    bool reads_gra() const override { return false; }
};
