/* The mesher as a C library, for hosts that bind its functions by name.
 * Every argument is passed by address; texts are NUL-terminated UTF-8.
 * Functions return nothing: a failure is written to standard error and
 * leaves the loaded reach as it was (a failed load leaves no reach, so it
 * counts 0 cross-sections and writes no file). */
#pragma once

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

#define ZEZEZID_API __attribute__((visibility("default")))

/* Loads an ST file as the current reach. The two flags are accepted whatever
 * their value: this mesher reads the geometry only. */
ZEZEZID_API void c_init_bief_from_geo_file(const char* file_name, const int* with_charriage, const int* with_water);
ZEZEZID_API void c_set_bief_name(const char* name);
ZEZEZID_API void c_get_nb_sections(int* count);
/* The count is -1 when the 1-based section number is out of range. */
ZEZEZID_API void c_get_nb_points_section(const int* section, int* count);
ZEZEZID_API void c_st_to_m_compl(const int* npoints, const char* tag1, const char* tag2);
ZEZEZID_API void c_interpolate_profils_pas_transversal(const int* limite1, const int* limite2, const char* directrice1,
    const char* directrice2, const double* pas, const bool* lplan, const int* lm, const bool* lineaire);
ZEZEZID_API void c_update_pk(const char* directrice);
ZEZEZID_API void c_output_bief(const char* file_name);

#ifdef __cplusplus
}
#endif
