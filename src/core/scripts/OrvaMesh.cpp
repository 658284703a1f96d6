/*
 * Turns an ST file into a ".M" file beside it by driving a library loaded from the command line.
 * The arguments are checked and the library loaded before the working directory changes; the
 * library then holds the reach from one call to the next, so the calls keep their order.
 */
#include "core/scripts/OrvaMesh.h"

#include "core/meshing/ZezezidLibrary.h"
#include "core/tools/Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// The path without the text after the last "." of its file name.
QString base_of(const QString& path)
{
    const QString file_name = QFileInfo(path).fileName();
    const int dot = file_name.lastIndexOf(QLatin1Char('.'));
    // Only the file name is searched, so a dot in a folder name does not count: "/a.b/x.st" loses
    // 3 characters and gives "/a.b/x", while "/a.b/x" stays whole.
    return dot < 0 ? path : path.left(path.size() - (file_name.size() - dot));
}

}

void OrvaMesh::usage()
{
    // value() gives an empty string for a missing argument, where operator[] would need it to
    // exist.
    logger::info(QStringLiteral("Usage : %1 %2 <SO_FILE> <ST_FILE> <STEP>").arg(_args.value(0), _args.value(1)));
}

int OrvaMesh::run()
{
    // Program, script key and three arguments make five, so _args[2] to _args[4] exist below.
    if (_args.size() < 5)
        return MISSING_ARGUMENT;
    bool is_number = false;
    const double step = _args[4].toDouble(&is_number);
    if (!is_number) {
        logger::error(QStringLiteral("Argument format error: the step '%1' is not a number").arg(_args[4]));
        return ARGUMENT_FORMAT;
    }

    std::unique_ptr<ZezezidLibrary> zezezid;
    try {
        // Loaded before setCurrent, so a relative library path still starts from the caller's
        // directory.
        zezezid = std::make_unique<ZezezidLibrary>(_args[2]);
    } catch (const std::exception& error) {
        logger::error(QStringLiteral("Bindings failed: ") + QString::fromUtf8(error.what()));
        return BINDINGS_FAILED;
    }

    // Absolute paths, so the change of directory cannot move the files.
    const QFileInfo st_file(_args[3]);
    const QString st_path = st_file.absoluteFilePath();
    const QString directory = st_file.absolutePath();
    // The directory must exist before setCurrent can enter it.
    QDir().mkpath(directory);
    QDir::setCurrent(directory);
    logger::info(QStringLiteral("Set working dir to ") + directory);
    const QString base = base_of(st_path);
    const QString reach_name = QFileInfo(base).fileName();

    logger::info(QStringLiteral("! call init_bief_from_geo_file:"));
    zezezid->init_bief_from_geo_file(st_path, 0, 0);
    logger::info(QStringLiteral("! call set_bief_name: '%1'").arg(reach_name));
    zezezid->set_bief_name(reach_name);
    // Read once the geometry is loaded, as the interpolation below takes this count.
    const int sections = zezezid->get_nb_sections();
    logger::info(QStringLiteral("! call st_to_m_compl: 0"));
    zezezid->st_to_m_compl(0, QStringLiteral(" "), QStringLiteral(" "));
    logger::info(QStringLiteral("! call interpolate_profils_pas_transversal:"));
    zezezid->interpolate_profils_pas_transversal(
        1, sections, QStringLiteral("un"), QStringLiteral("np"), step, false, 3, false);
    logger::info(QStringLiteral("! call update_pk:"));
    zezezid->update_pk(QStringLiteral("un"));

    const QString m_path = base + QStringLiteral(".M");
    QFile older(m_path);
    // No older file is a normal case; a failed removal is logged and the run goes on to the
    // output.
    if (older.exists() && !older.remove())
        logger::error(QStringLiteral("Cannot remove %1: %2").arg(m_path, older.errorString()));
    logger::info(QStringLiteral("Saved meshing geometry to ") + m_path);
    logger::info(QStringLiteral("! call output_bief:"));
    zezezid->output_bief(m_path);
    return 0;
}
