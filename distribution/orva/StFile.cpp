#include "StFile.h"

#include "TextFile.h"

#include <cfloat>
#include <cmath>
#include <optional>

namespace orva {

namespace {

bool is_end_marker(const std::vector<std::string_view>& fields)
{
    return (fields.size() == 3 || fields.size() == 4) && fields[0].find("999.999") != std::string_view::npos
        && fields[1].find("999.999") != std::string_view::npos;
}

// A layer list "count v1 v2 v3 v4 ..." starting at fields[start] and running to
// the end of the line, or nothing when the tail has another shape. A tail of
// that shape with a NaN or an infinity among its values is a layer without a
// value, refused rather than taken for a name.
std::optional<std::vector<std::vector<double>>> layer_columns(
    const TextFile& file, const std::vector<std::string_view>& fields, std::size_t start)
{
    if (start >= fields.size())
        return std::nullopt;
    const auto count = to_int(fields[start]);
    if (!count || *count < 0 || fields.size() - start - 1 != static_cast<std::size_t>(*count) * 4)
        return std::nullopt;
    std::vector<std::vector<double>> layers;
    std::optional<std::string_view> missing;
    for (long k = 0; k < *count; ++k) {
        std::vector<double> values;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto field = fields[start + 1 + 4 * k + i];
            const auto value = to_double(field);
            if (!value && !is_non_finite(field))
                return std::nullopt;
            if (!value && !missing)
                missing = field;
            values.push_back(value.value_or(0.0));
        }
        layers.push_back(values);
    }
    if (missing)
        file.fail("'" + std::string(*missing) + "' is not a sediment layer value");
    return layers;
}

// A layer no bed can hold: a negative thickness, or grains of no size.
void check_layer(const TextFile& file, std::size_t number, double height, double d50)
{
    if (height < 0)
        file.fail("sediment layer " + std::to_string(number) + " has a negative height (" + fixed(height) + " m)");
    if (!(d50 > 0))
        file.fail("sediment layer " + std::to_string(number) + " has a d50 of " + fixed(d50) + " m: it must be above 0");
}

// KPs and coordinates go to the BIN file in single precision, where a larger
// value would turn into an infinity.
double position(const TextFile& file, std::string_view field, const char* what)
{
    const auto value = to_double(field);
    if (!value)
        file.fail("'" + std::string(field) + "' is not a " + what);
    if (std::fabs(*value) > FLT_MAX)
        file.fail("'" + std::string(field) + "' is beyond the single-precision range of the results");
    return *value;
}

void read_header(
    const TextFile& file, const std::vector<std::string_view>& fields, CrossSection& section, long& announced)
{
    if (fields.size() < 5)
        file.fail("a cross-section header needs number, two codes, point count and KP");
    for (std::size_t i = 0; i < 4; ++i)
        if (!to_int(fields[i]))
            file.fail("'" + std::string(fields[i]) + "' is not an integer in the cross-section header");
    announced = *to_int(fields[3]);
    section.kp = position(file, fields[4], "KP");
    if (fields.size() > 5)
        section.name = std::string(fields[5]);
    // Names may hold blanks: the sediment columns are the tail that has the
    // shape "count (height d50 sigma constraint) x count".
    for (std::size_t start = 6; start < fields.size(); ++start) {
        if (const auto layers = layer_columns(file, fields, start)) {
            for (const auto& values : *layers) {
                check_layer(file, section.layers.size() + 1, values[0], values[1]);
                section.layers.push_back({ values[0], values[1], values[2] });
            }
            break;
        }
    }
}

SectionPoint read_point(const TextFile& file, const std::vector<std::string_view>& fields)
{
    if (fields.size() < 3)
        file.fail("a point line needs x, y and z");
    SectionPoint point;
    double* coordinates[] = { &point.x, &point.y, &point.z };
    for (std::size_t i = 0; i < 3; ++i)
        *coordinates[i] = position(file, fields[i], "coordinate");
    if (fields.size() == 3)
        return point;
    // An empty name is written as blanks and vanishes, so the sediment
    // columns may start right after z or after the name; the two shapes
    // differ in length, so at most one fits.
    std::optional<std::vector<std::vector<double>>> layers;
    if (fields.size() == 4) {
        point.name = std::string(fields[3]);
    } else if ((layers = layer_columns(file, fields, 4))) {
        point.name = std::string(fields[3]);
    } else if (!(layers = layer_columns(file, fields, 3))) {
        file.fail("a point line holds x, y, z, a name without blanks and its sediment columns");
    }
    if (layers) {
        // A point's layers are given by the elevation of their base.
        double top = point.z;
        for (const auto& values : *layers) {
            check_layer(file, point.layers.size() + 1, top - values[0], values[1]);
            point.layers.push_back({ top - values[0], values[1], values[2] });
            top = values[0];
        }
    }
    return point;
}

} // namespace

std::vector<CrossSection> read_st_file(const std::string& path, const std::string& shown)
{
    TextFile file(path, shown);
    std::vector<CrossSection> sections;
    std::optional<CrossSection> current;
    long announced = 0;
    std::string_view line;
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line))
            continue;
        const auto fields = split_fields(line);
        if (!current) {
            current.emplace();
            current->line = file.line_number();
            read_header(file, fields, *current, announced);
            continue;
        }
        if (is_end_marker(fields)) {
            if (static_cast<long>(current->points.size()) != announced)
                file.fail("the cross-section announces " + std::to_string(announced) + " points, "
                    + std::to_string(current->points.size()) + " were read");
            if (current->points.size() < 2)
                file.fail("a cross-section needs at least two points");
            sections.push_back(std::move(*current));
            current.reset();
            continue;
        }
        current->points.push_back(read_point(file, fields));
    }
    if (current)
        file.fail("the last cross-section has no end line");
    if (sections.empty())
        file.fail("no cross-section");
    return sections;
}

} // namespace orva
