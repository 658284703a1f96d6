/*
 * Turns the text of a reference system into GDAL's object or its name, and lists the systems of
 * GDAL's database. read_crs does the parsing; crs_name adds the refusal of blank text, and
 * crs_is_known keeps only whether a name came back. The list takes another path: read_database
 * filters and sorts GDAL's records once, and known_crs hands out that one vector.
 */
#include "core/gis/Crs.h"

#include <algorithm>
#include <cpl_error.h>
#include <ogr_spatialref.h>
#include <ogr_srs_api.h>
#include <tuple>

namespace {

// A failed look-up is an answer here, not an error for the console.
class QuietErrors {
public:
    QuietErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~QuietErrors() { CPLPopErrorHandler(); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;
};

std::vector<KnownCrs> read_database()
{
    const QuietErrors quiet;
    int count = 0;
    // The array and its strings belong to GDAL's allocator: each entry copies what it keeps,
    // before OSRDestroyCRSInfoList frees them all.
    OSRCRSInfo** list = OSRGetCRSInfoListFromDatabase(nullptr, nullptr, &count);
    struct Entry {
        KnownCrs crs;
        QString authority;
        bool numeric;
        qlonglong number;
    };
    std::vector<Entry> entries;
    for (int i = 0; list && i < count; ++i) {
        const OSRCRSInfo& info = *list[i];
        const bool projected = info.eType == OSR_CRS_TYPE_PROJECTED;
        if (info.bDeprecated || !(projected || info.eType == OSR_CRS_TYPE_GEOGRAPHIC_2D))
            continue;
        const QString authority = QString::fromUtf8(info.pszAuthName);
        // The IAU's systems are those of the other planets and moons.
        if (authority.startsWith(QLatin1String("IAU")))
            continue;
        const QString code = QString::fromUtf8(info.pszCode);
        bool numeric = false;
        const qlonglong number = code.toLongLong(&numeric);
        entries.push_back({ { authority + QLatin1Char(':') + code, QString::fromUtf8(info.pszName), projected },
            authority, numeric, number });
    }
    OSRDestroyCRSInfoList(list);
    // false sorts before true, so EPSG leads and numeric codes precede the others. Codes compare
    // as numbers: 4326 comes before 27572, which text order would reverse. A code that is no
    // number has number 0, and its text decides.
    const auto key = [](const Entry& e) {
        return std::make_tuple(e.authority != QLatin1String("EPSG"), e.authority, !e.numeric, e.number, e.crs.code);
    };
    std::sort(entries.begin(), entries.end(), [&key](const Entry& a, const Entry& b) { return key(a) < key(b); });
    std::vector<KnownCrs> known;
    known.reserve(entries.size());
    for (Entry& e : entries)
        known.push_back(std::move(e.crs));
    return known;
}

}

bool read_crs(const QString& text, OGRSpatialReference& srs)
{
    const QuietErrors quiet;
    return srs.SetFromUserInput(text.toUtf8().constData(), OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS_get())
        == OGRERR_NONE;
}

std::optional<QString> crs_name(const QString& text)
{
    OGRSpatialReference srs;
    if (text.trimmed().isEmpty() || !read_crs(text, srs))
        return std::nullopt;
    const char* name = srs.GetName();
    // A system without a name gives an empty string, not nullopt, so it still counts as known.
    return QString::fromUtf8(name ? name : "");
}

bool crs_is_known(const QString& text) { return crs_name(text).has_value(); }

const std::vector<KnownCrs>& known_crs()
{
    // The language runs this initialisation once, even when several threads arrive together: the
    // others wait for it.
    static const std::vector<KnownCrs> known = read_database();
    return known;
}
