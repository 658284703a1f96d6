/*
 * Lets tests call the mesher's C functions in-process. bind_zezezid loads the library and fills a
 * table of function pointers, which start null, so it has to succeed before any call. The small
 * methods then wrap the raw calls, turning values into the addresses that the C side takes.
 */
#pragma once

#include <QLibrary>
#include <QString>
#include <gtest/gtest.h>

// The mesher library as the "mesh" script binds it: by name, through C.
struct Zezezid {
    void (*init_bief_from_geo_file)(const char*, int*, int*) = nullptr;
    void (*set_bief_name)(const char*) = nullptr;
    void (*get_nb_sections)(int*) = nullptr;
    void (*get_nb_points_section)(int*, int*) = nullptr;
    void (*st_to_m_compl)(int*, const char*, const char*) = nullptr;
    void (*interpolate_profils_pas_transversal)(int*, int*, const char*, const char*, double*, bool*, int*, bool*)
        = nullptr;
    void (*update_pk)(const char*) = nullptr;
    void (*output_bief)(const char*) = nullptr;

    int nb_sections() const
    {
        // A count the library never writes stays at -2, which no real count can equal, so the
        // failure shows in the caller's comparison.
        int count = -2;
        get_nb_sections(&count);
        return count;
    }
    int nb_points(int section) const
    {
        int count = -2;
        get_nb_points_section(&section, &count);
        return count;
    }
    void init(const QString& path) const
    {
        int with_charriage = 0;
        int with_water = 0;
        // The UTF-8 bytes are a temporary that lives until this call returns; a pointer kept
        // longer would dangle.
        init_bief_from_geo_file(path.toUtf8().constData(), &with_charriage, &with_water);
    }
    void complete(int npoints, const char* tag1, const char* tag2) const { st_to_m_compl(&npoints, tag1, tag2); }
    void interpolate(int first, int last, double step, bool linear = false, const char* guide1 = "un",
        const char* guide2 = "np") const
    {
        bool lplan = false;
        int lm = 3;
        // The addresses are those of by-value parameters and locals, so anything written through
        // them never reaches the caller.
        interpolate_profils_pas_transversal(&first, &last, guide1, guide2, &step, &lplan, &lm, &linear);
    }
};

template <class F> void bind(QLibrary& library, F*& function, const char* name)
{
    function = reinterpret_cast<F*>(library.resolve(name));
    // A fatal assertion returns only from this function: bind_zezezid goes on to the next name, so
    // one run reports every missing symbol.
    ASSERT_NE(function, nullptr) << name << ": " << library.errorString().toStdString();
}

// Loads the built library and binds every function; call it through
// ASSERT_NO_FATAL_FAILURE.
inline void bind_zezezid(QLibrary& library, Zezezid& z)
{
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    bind(library, z.init_bief_from_geo_file, "c_init_bief_from_geo_file");
    bind(library, z.set_bief_name, "c_set_bief_name");
    bind(library, z.get_nb_sections, "c_get_nb_sections");
    bind(library, z.get_nb_points_section, "c_get_nb_points_section");
    bind(library, z.st_to_m_compl, "c_st_to_m_compl");
    bind(library, z.interpolate_profils_pas_transversal, "c_interpolate_profils_pas_transversal");
    bind(library, z.update_pk, "c_update_pk");
    bind(library, z.output_bief, "c_output_bief");
}
