/*
 * Writes solver result files to a temporary directory, has a solver read them and returns the
 * outcome to the test. read_files also gathers the log and the texts sent to the output queue,
 * while read_bytes takes raw bytes and returns the results alone. The directory is removed when
 * either function returns, so later checks can use only what was loaded.
 */
#pragma once

#include "ResultFixtures.h"
#include "core/geometry/GeometryFixtures.h"

#include "core/results/Results.h"
#include "core/solver/Orva8.h"
#include "core/solver/OutputQueue.h"

#include <QTemporaryDir>
#include <optional>

struct Reading {
    ResultsPtr results;
    QString log;
    QStringList queue;

    const results::ProfilePtr& profile(int reach, int i) const { return results->river().reach(reach)->profile(i); }
    // Gives no value if the time is not among those of the results, so a test can tell a missing
    // time step from a level of zero.
    std::optional<double> z(int reach, int i, double time) const
    {
        const auto position = results->river().times()->find(time);
        if (!position)
            return std::nullopt;
        return profile(reach, i)->z(*position);
    }
};

// Writes the files as "my_study.BIN" and "my_study.GRA" of a fresh directory
// and reads them with `solver` (an Orva8 by default).
inline Reading read_files(Study& study, const RecordFile* bin, const RecordFile* gra = nullptr,
    AbstractSolver* solver = nullptr, std::optional<bool> with_gra = std::nullopt)
{
    // A null pointer for either file leaves it out, which lets a test read an incomplete
    // directory.
    QTemporaryDir dir;
    if (bin)
        bin->write(dir.filePath(QStringLiteral("my_study.BIN")));
    if (gra)
        gra->write(dir.filePath(QStringLiteral("my_study.GRA")));
    Orva8 orva(QStringLiteral("default-orva"));
    OutputQueue queue;
    Reading reading;
    reading.log = log_of(
        [&] { reading.results = (solver ? solver : &orva)->results(study, dir.path(), &queue, QString(), with_gra); });
    // The loop ends when the queue has nothing left. Items that are not text are taken out but not
    // kept.
    while (auto item = queue.get())
        if (const QString* text = std::get_if<QString>(&*item))
            reading.queue << *text;
    return reading;
}

// The bytes as "my_study.BIN" (and "my_study.GRA") read by an Orva8, quietly.
inline ResultsPtr read_bytes(Study& study, const QByteArray& bin, const std::optional<QByteArray>& gra = std::nullopt)
{
    QTemporaryDir dir;
    // A missing value skips the file, whereas an empty byte array still creates an empty one.
    for (const auto& [name, bytes] : { std::pair { "my_study.BIN", std::optional(bin) }, { "my_study.GRA", gra } }) {
        if (!bytes)
            continue;
        QFile file(dir.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(*bytes);
    }
    return Orva8(QStringLiteral("s")).results(study, dir.path());
}
