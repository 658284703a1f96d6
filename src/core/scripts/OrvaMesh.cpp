/*
 * Checks the command line, then drives the mesher library through one fixed sequence: load the ST
 * file, name the reach, complete the sections, interpolate between them, update and write out. The
 * library object holds the geometry between these calls, so each step works on what the one before
 * left there. Arguments and the ST file are checked before the library is loaded, and each failure
 * logs its reason and returns its own status. The result goes to a temporary name and takes the
 * place of the M file only at the end.
 */
#include "core/scripts/OrvaMesh.h"

#include "core/meshing/ZezezidLibrary.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace {

// The path without the text after the last "." of its file name.
QString base_of(const QString& path)
{
    // Searching the file name alone keeps a dot in a directory from counting: "/a.b/reach" comes
    // back whole, while "/a.b/reach.old.ST" loses its last three characters and gives
    // "/a.b/reach.old".
    const QString file_name = QFileInfo(path).fileName();
    const int dot = file_name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.left(path.size() - (file_name.size() - dot));
}

}

void OrvaMesh::usage()
{
    logger::info(QStringLiteral("Usage : %1 %2 <SO_FILE> <ST_FILE> <STEP>").arg(_args.value(0), _args.value(1)));
}

int OrvaMesh::run()
{
    // The step is args[4], so five entries are the least that makes the reads below valid; further
    // ones are ignored.
    if (_args.size() < 5)
        return MISSING_ARGUMENT;
    // "100,5" is the step a French engineer types, as in the meshing dialog.
    const std::optional<double> step = read_decimal(_args[4]);
    if (!step) {
        logger::error(QStringLiteral("Argument format error: the step '%1' is not a number").arg(_args[4]));
        return ARGUMENT_FORMAT;
    }
    if (!std::isfinite(*step) || !(*step > 0)) {
        logger::error(
            QStringLiteral("Argument format error: the step '%1' must be a positive number of metres").arg(_args[4]));
        return ARGUMENT_FORMAT;
    }
    const QFileInfo given(_args[3]);
    // A directory exists but is no file, so it gets the "not a readable file" message.
    if (!given.isFile() || !given.isReadable()) {
        logger::error(QStringLiteral("Cannot mesh '%1': %2")
                          .arg(_args[3], given.exists() ? QStringLiteral("it is not a readable file")
                                                        : QStringLiteral("no such file")));
        return MESHING_FAILED;
    }

    std::unique_ptr<ZezezidLibrary> zezezid;
    try {
        zezezid = std::make_unique<ZezezidLibrary>(_args[2]);
    } catch (const std::exception& error) {
        logger::error(QStringLiteral("Bindings failed: ") + QString::fromUtf8(error.what()));
        return BINDINGS_FAILED;
    }

    // Absolute paths, so the change of directory cannot move the files.
    const QFileInfo st_file(_args[3]);
    const QString st_path = st_file.absoluteFilePath();
    const QString directory = st_file.absolutePath();
    QDir().mkpath(directory);
    QDir::setCurrent(directory);
    logger::info(QStringLiteral("Set working dir to ") + directory);
    // For "/d/reach.ST" the base is "/d/reach", the reach is named "reach" and the output is
    // "/d/reach.M".
    const QString base = base_of(st_path);
    const QString reach_name = QFileInfo(base).fileName();

    logger::info(QStringLiteral("! call init_bief_from_geo_file:"));
    zezezid->init_bief_from_geo_file(st_path, 0, 0);
    logger::info(QStringLiteral("! call set_bief_name: '%1'").arg(reach_name));
    zezezid->set_bief_name(reach_name);
    const int sections = zezezid->get_nb_sections();
    // The interpolation below runs from section 1 to the last, so it needs two distinct ends.
    if (sections < 2) {
        logger::error(QStringLiteral("Cannot mesh '%1': the mesher read %2 cross-sections from it, it needs two at least")
                          .arg(st_path)
                          .arg(sections));
        return MESHING_FAILED;
    }
    logger::info(QStringLiteral("! call st_to_m_compl: 0"));
    zezezid->st_to_m_compl(0, QStringLiteral(" "), QStringLiteral(" "));
    logger::info(QStringLiteral("! call interpolate_profils_pas_transversal:"));
    zezezid->interpolate_profils_pas_transversal(
        1, sections, QStringLiteral("un"), QStringLiteral("np"), *step, false, 3, false);
    logger::info(QStringLiteral("! call update_pk:"));
    zezezid->update_pk(QStringLiteral("un"));

    // Written beside it first: the previous M file stays until a new one is whole.
    const QString m_path = base + QStringLiteral(".M");
    const QString written = m_path + QStringLiteral(".new");
    // A leftover from an earlier run would otherwise pass the size check below as fresh output.
    QFile::remove(written);
    logger::info(QStringLiteral("Saved meshing geometry to ") + m_path);
    logger::info(QStringLiteral("! call output_bief:"));
    zezezid->output_bief(written);
    // The size is 0 for a missing file as well as an empty one, so this catches both.
    if (!(QFileInfo(written).size() > 0)) {
        QFile::remove(written);
        logger::error(QStringLiteral("Cannot mesh '%1': the mesher wrote no geometry").arg(st_path));
        return MESHING_FAILED;
    }
    // QFile::rename does not overwrite, so the older file has to go first.
    QFile older(m_path);
    if (older.exists() && !older.remove()) {
        logger::error(QStringLiteral("Cannot replace %1: %2").arg(m_path, older.errorString()));
        QFile::remove(written);
        return MESHING_FAILED;
    }
    if (!QFile::rename(written, m_path)) {
        logger::error(QStringLiteral("Cannot write %1").arg(m_path));
        return MESHING_FAILED;
    }
    return 0;
}
