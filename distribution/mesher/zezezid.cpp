/*
 * Exposes the mesher as C functions that work on one reach, kept in `loaded` between calls. A load
 * must succeed before the reach can be named, changed or written. Each function runs its body
 * through guarded, which holds the mutex for the whole call and turns exceptions into a line on
 * standard error. Null arguments become such exceptions through value.
 */
#include "zezezid.h"

#include "Completion.h"
#include "GuideLines.h"
#include "Interpolation.h"
#include "StFile.h"

#include <cstdio>
#include <mutex>
#include <optional>

using namespace mesher;

namespace {

// Guards `loaded`. It is not recursive, so a guarded body must not call another of the C
// functions.
std::mutex state_mutex;
std::optional<Bief> loaded;

// The host calls us through a C interface: nothing may escape, not even
// std::bad_alloc, and a failure must be visible without a return value.
template <class Body> void guarded(const char* function, Body&& body)
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    try {
        body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zezezid: %s: %s\n", function, error.what());
    } catch (...) {
        std::fprintf(stderr, "zezezid: %s: unexpected failure\n", function);
    }
}

template <class T> const T& value(const T* address, const char* what)
{
    if (!address)
        throw MeshError(std::string("no ") + what + " given");
    return *address;
}

// A C bool read as a byte: a stray value from the host must not be undefined
// behaviour here.
bool flag(const bool* address, const char* what)
{
    // Any object may be read through unsigned char, whereas reading a bool that holds neither 0
    // nor 1 is undefined. Every nonzero byte counts as true.
    return *reinterpret_cast<const unsigned char*>(&value(address, what)) != 0;
}

Bief& reach()
{
    if (!loaded)
        throw MeshError("no geometry loaded");
    return *loaded;
}

} // namespace

extern "C" {

void c_init_bief_from_geo_file(const char* file_name, const int*, const int*)
{
    guarded(__func__, [&] {
        // Dropped before reading, so that a failed load leaves no reach instead of the previous
        // one.
        loaded.reset();
        loaded = read_st_file(&value(file_name, "file name"));
    });
}

void c_set_bief_name(const char* name)
{
    guarded(__func__, [&] { reach().name = &value(name, "name"); });
}

void c_get_nb_sections(int* count)
{
    guarded(__func__, [&] {
        if (!count)
            throw MeshError("no address for the count given");
        *count = loaded ? static_cast<int>(loaded->sections.size()) : 0;
    });
}

void c_get_nb_points_section(const int* section, int* count)
{
    guarded(__func__, [&] {
        if (!count)
            throw MeshError("no address for the count given");
        *count = -1;
        // The count is already -1 here, so a missing number, a missing reach or a number out of
        // range all leave that value behind.
        const int number = value(section, "cross-section number");
        const auto& sections = reach().sections;
        if (number < 1 || static_cast<std::size_t>(number) > sections.size())
            throw MeshError(
                "no cross-section " + std::to_string(number) + " in a reach of " + std::to_string(sections.size()));
        *count = static_cast<int>(sections[static_cast<std::size_t>(number) - 1].points.size());
    });
}

void c_st_to_m_compl(const int* npoints, const char* tag1, const char* tag2)
{
    guarded(__func__, [&] {
        // The work is done on a copy that replaces the reach only once it has succeeded; an
        // exception halfway leaves the loaded reach untouched.
        Bief completed = reach();
        complete_sections(completed, value(npoints, "point count"), &value(tag1, "tag"), &value(tag2, "tag"));
        *loaded = std::move(completed);
    });
}

void c_interpolate_profils_pas_transversal(const int* limite1, const int* limite2, const char* directrice1,
    const char* directrice2, const double* pas, const bool* lplan, const int* lm, const bool* lineaire)
{
    guarded(__func__, [&] {
        MeshOptions options;
        options.first = value(limite1, "first cross-section");
        options.last = value(limite2, "last cross-section");
        options.guide1 = &value(directrice1, "first guide line");
        options.guide2 = &value(directrice2, "second guide line");
        options.step = value(pas, "step");
        options.lplan = flag(lplan, "lplan flag");
        options.lm = value(lm, "guide-line mode");
        options.linear = flag(lineaire, "linear flag");
        // This call gets the loaded reach itself, not a copy, so what a failure leaves behind
        // depends on interpolate_sections.
        interpolate_sections(reach(), options);
    });
}

void c_update_pk(const char* directrice)
{
    guarded(__func__, [&] {
        Bief measured = reach();
        update_kp(measured, &value(directrice, "guide line"));
        *loaded = std::move(measured);
    });
}

void c_output_bief(const char* file_name)
{
    // reach() throws when nothing is loaded, before write_st_file can create or truncate the file.
    guarded(__func__, [&] { write_st_file(reach(), &value(file_name, "file name")); });
}

} // extern "C"
