/*
 * Loads a shared library at run time and binds eight of its C functions by name, all in the
 * constructor. A missing library or function throws there, so a constructed object has all its
 * pointers set and the wrapper methods call them unchecked. Each wrapper turns Qt strings into
 * UTF-8 char pointers and passes scalars by address, as the function pointer types demand.
 */
#include "core/meshing/ZezezidLibrary.h"

#include <QFileInfo>

#include <stdexcept>

template <class F> F ZezezidLibrary::resolve(const char* name)
{
    const QFunctionPointer function = _library.resolve(name);
    if (!function)
        throw std::runtime_error(QStringLiteral("Cannot resolve symbol \"%1\" in %2")
                                     .arg(QString::fromLatin1(name), _library.fileName())
                                     .toStdString());
    return reinterpret_cast<F>(function);
}

// An absolute name, so a bare file name never makes the loader search the
// system's library directories.
ZezezidLibrary::ZezezidLibrary(const QString& path)
    : _library(QFileInfo(path).absoluteFilePath())
{
    if (!_library.load())
        throw std::runtime_error(_library.errorString().toStdString());
    // The member's own type is the cast target, so each signature is written once, in the class.
    // Lookup is by name alone: a signature that differs from the library's function is not noticed
    // here.
    _init_bief_from_geo_file = resolve<decltype(_init_bief_from_geo_file)>("c_init_bief_from_geo_file");
    _set_bief_name = resolve<decltype(_set_bief_name)>("c_set_bief_name");
    _get_nb_sections = resolve<decltype(_get_nb_sections)>("c_get_nb_sections");
    _get_nb_points_section = resolve<decltype(_get_nb_points_section)>("c_get_nb_points_section");
    _st_to_m_compl = resolve<decltype(_st_to_m_compl)>("c_st_to_m_compl");
    _interpolate_profils_pas_transversal
        = resolve<decltype(_interpolate_profils_pas_transversal)>("c_interpolate_profils_pas_transversal");
    _update_pk = resolve<decltype(_update_pk)>("c_update_pk");
    _output_bief = resolve<decltype(_output_bief)>("c_output_bief");
}

void ZezezidLibrary::init_bief_from_geo_file(const QString& file_name, int with_charriage, int with_water)
{
    // The UTF-8 buffer is a temporary that lives until the end of this statement, so the pointer
    // holds for the call only.
    _init_bief_from_geo_file(file_name.toUtf8().constData(), &with_charriage, &with_water);
}

void ZezezidLibrary::set_bief_name(const QString& name) { _set_bief_name(name.toUtf8().constData()); }

int ZezezidLibrary::get_nb_sections()
{
    // Starts at 0 so that the result is defined even if the call writes nothing.
    int count = 0;
    _get_nb_sections(&count);
    return count;
}

int ZezezidLibrary::get_nb_points_section(int section)
{
    int count = 0;
    _get_nb_points_section(&section, &count);
    return count;
}

void ZezezidLibrary::st_to_m_compl(int npoints, const QString& tag1, const QString& tag2)
{
    _st_to_m_compl(&npoints, tag1.toUtf8().constData(), tag2.toUtf8().constData());
}

void ZezezidLibrary::interpolate_profils_pas_transversal(int limite1, int limite2, const QString& directrice1,
    const QString& directrice2, double pas, bool lplan, int lm, bool lineaire)
{
    // The addresses are those of this method's own copies, so nothing written through them reaches
    // the caller.
    _interpolate_profils_pas_transversal(&limite1, &limite2, directrice1.toUtf8().constData(),
        directrice2.toUtf8().constData(), &pas, &lplan, &lm, &lineaire);
}

void ZezezidLibrary::update_pk(const QString& directrice) { _update_pk(directrice.toUtf8().constData()); }

void ZezezidLibrary::output_bief(const QString& file_name) { _output_bief(file_name.toUtf8().constData()); }
