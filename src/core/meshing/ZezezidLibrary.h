#pragma once

#include <QLibrary>
#include <QString>

// The mesher library of the solver distribution, bound by name. It keeps
// one loaded reach of its own between calls and reports nothing back but
// the counts.
class ZezezidLibrary {
public:
    // std::runtime_error naming the library or the function that is missing.
    explicit ZezezidLibrary(const QString& path);

    void init_bief_from_geo_file(const QString& file_name, int with_charriage, int with_water);
    void set_bief_name(const QString& name);
    int get_nb_sections();
    // `section` counts from 1.
    int get_nb_points_section(int section);
    void st_to_m_compl(int npoints, const QString& tag1, const QString& tag2);
    void interpolate_profils_pas_transversal(int limite1, int limite2, const QString& directrice1,
        const QString& directrice2, double pas, bool lplan, int lm, bool lineaire);
    void update_pk(const QString& directrice);
    void output_bief(const QString& file_name);

private:
    template <class F> F resolve(const char* name);

    QLibrary _library;
    void (*_init_bief_from_geo_file)(const char*, int*, int*);
    void (*_set_bief_name)(const char*);
    void (*_get_nb_sections)(int*);
    void (*_get_nb_points_section)(int*, int*);
    void (*_st_to_m_compl)(int*, const char*, const char*);
    void (*_interpolate_profils_pas_transversal)(int*, int*, const char*, const char*, double*, bool*, int*, bool*);
    void (*_update_pk)(const char*);
    void (*_output_bief)(const char*);
};
