/*
 * Builds a solver study in memory, writes it to a temporary directory, runs the solver there and
 * decodes the binary results. A test adds reaches and node tables to an OrvaCase, and the first
 * run writes them out; what is added after that no longer reaches the disk by itself. The run
 * gives back exit state and text output, while bin reads the result file through Records, which
 * splits it into records, and BinResult, which checks and decodes them. Result files live in the
 * case's directory, so they must be read before the case is destroyed.
 */
#pragma once

// Input sets written by hand in the export's layout, a run of the built
// solver, and a reader of its record files. Nothing here comes from the
// solver's sources: the tests judge it from outside.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One point of a cross-section. The sediment text is optional, so points can be written with four
// values.
struct Pt {
    double x, y, z;
    std::string name;
    std::string sediment = {}; // the point's sediment columns, as written after its name
};

struct Section {
    double kp;
    std::vector<Pt> points;
    std::string sediment; // the header's sediment columns
};

// A reach between two nodes. The node names go into the NET file and must match those given to
// hydrograph, level and rating for the tables to belong to its ends.
struct ReachSpec {
    std::string upstream, downstream;
    std::vector<Section> sections;
};

using Rows = std::vector<std::pair<double, double>>;

// Fortran unformatted sequential records, each checked for matching markers.
struct Records {
    std::vector<QByteArray> records;
    // Turns false when the file cannot be opened or a record is cut short or has unequal markers;
    // records read before that stay in the list. An empty file is well formed with no records.
    bool well_formed = true;

    explicit Records(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            well_formed = false;
            return;
        }
        const QByteArray data = file.readAll();
        int pos = 0;
        while (pos < data.size()) {
            if (pos + 4 > data.size()) {
                well_formed = false;
                return;
            }
            // A record is its length in four bytes, the data, and the same length again. A record
            // of 12 bytes thus takes 20 in the file, and the next one starts at pos + 20.
            const std::uint32_t length = u32(data, pos);
            if (pos + 8 + static_cast<int>(length) > data.size() || u32(data, pos + 4 + length) != length) {
                well_formed = false;
                return;
            }
            records.push_back(data.mid(pos + 4, length));
            pos += 8 + length;
        }
    }
    // Puts the value together from the highest byte down, so the bytes 12, 0, 0, 0 give 12. The
    // cast to unsigned char keeps bytes of 128 and above from being sign-extended.
    static std::uint32_t u32(const QByteArray& data, int at)
    {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(data[at + i]);
        return value;
    }
    // Reads a T that starts at byte `at`, which need not be aligned: the result records hold a
    // double at byte 4 and floats from byte 13. The whole value must lie inside the record.
    template <typename T> static T get(const QByteArray& record, int at)
    {
        T value;
        std::uint8_t bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<std::uint8_t>(record[at + static_cast<int>(i)]);
        std::memcpy(&value, bytes, sizeof(T)); // the test machine is little-endian, as the file
        return value;
    }
};

// Decodes the result file: four head records, then a Z and a Q record for each time. `ok` is set
// at the very end, so after an early return it is false and the other fields may be half filled.
struct BinResult {
    bool ok = false;
    int reaches = 0, sections = 0, version = 0;
    std::vector<std::pair<int, int>> ranges;
    std::vector<float> kp;
    std::vector<double> times;
    std::vector<std::vector<float>> z, q; // per time, per global section

    explicit BinResult(const QString& path)
    {
        Records file(path);
        if (!file.well_formed || file.records.size() < 4)
            return;
        const auto& r = file.records;
        if (r[0].size() != 12)
            return;
        reaches = Records::get<std::int32_t>(r[0], 0);
        sections = Records::get<std::int32_t>(r[0], 4);
        version = Records::get<std::int32_t>(r[0], 8);
        // The counts from the first record fix the sizes of the next three. The fourth, with 12
        // bytes per section, is checked for size but not decoded.
        if (r[1].size() != 8 * reaches || r[2].size() != 4 * sections || r[3].size() != 12 * sections)
            return;
        for (int i = 0; i < reaches; ++i)
            ranges.emplace_back(Records::get<std::int32_t>(r[1], 8 * i), Records::get<std::int32_t>(r[1], 8 * i + 4));
        for (int i = 0; i < sections; ++i)
            kp.push_back(Records::get<float>(r[2], 4 * i));
        for (std::size_t k = 4; k < r.size(); ++k) {
            const int n = Records::get<std::int32_t>(r[k], 0);
            // A result record holds a count (4 bytes), a time (8), a key (1) and one float per
            // section: with 3 sections, 13 + 12 = 25 bytes.
            if (n != sections || r[k].size() != 13 + 4 * n)
                return;
            const double t = Records::get<double>(r[k], 4);
            const char key = r[k][12];
            std::vector<float> values;
            for (int i = 0; i < n; ++i)
                values.push_back(Records::get<float>(r[k], 13 + 4 * i));
            if (key == 'Z') {
                times.push_back(t);
                z.push_back(values);
            } else if (key == 'Q') {
                // A Q record has to follow a Z record of exactly the same time, because z and q
                // share the one list of times.
                if (times.empty() || times.back() != t)
                    return;
                q.push_back(values);
            } else {
                return;
            }
        }
        // Catches a last Z without its Q. A file with head records alone also passes, with no
        // times.
        ok = z.size() == q.size();
    }
};

// The command line of a run in the quasi-steady mode, for tests of the
// standard-step solution itself.
inline QStringList steady_arguments() { return { QStringLiteral("-r"), QStringLiteral("--steady") }; }

// The defaults describe a failed run, so a result that was never filled in does not look like a
// success.
struct OrvaRun {
    int status = -1000;
    bool crashed = true;
    QString out, tra, err;
    QString dir;
};

// Shortest text that reads back as the same double, with a decimal point or exponent guaranteed
// for finite values: 60 becomes 60.0, while 0.5 stays as it is.
inline std::string plain(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string s(text, end);
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

// Declared apart from the definition because GCC does not accept the attribute on a definition. It
// lets the compiler check the arguments against the pattern.
inline std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
inline std::string format(const char* pattern, ...)
{
    // vsnprintf cuts longer text to 511 characters, so a single formatted line, sediment columns
    // included, has to stay below that.
    char text[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// One study in the export's layout, written into a temporary directory.
class OrvaCase {
public:
    static constexpr const char* comment = "* This file is generated by TAVELO, please don't modify\n";

    std::string base = "case";
    // Text a test puts here under a generated name such as case.PAR takes precedence, since
    // write_inputs does not replace existing entries.
    std::map<std::string, std::string> files; // name -> text, written at run time
    std::vector<std::string> listed; // REP entries in order
    std::vector<std::string> par = { "init_time 000:00:00:00", "final_time 999:99:00:00", "timestep 300.0",
        "timestep_bin 0", "timestep_tra 3600" };

    // Adds the ST text and the NET line of a reach and returns its number, counted from 1, which
    // lateral and friction take. The first reach becomes net/Reach_001.ST.
    int add_reach(const ReachSpec& reach)
    {
        const int number = static_cast<int>(_reaches.size()) + 1;
        const std::string stem = format("Reach_%03d", number);
        std::string st = "# This file is generated by TAVELO, please don't modify\n";
        int num = 1;
        for (const auto& section : reach.sections) {
            st += format("%6d%6d%6d%6zu %12.6f p%03d ", num, 0, 0, section.points.size(), section.kp, num);
            st += section.sediment.empty() ? "" : " " + section.sediment;
            st += "\n";
            for (const auto& p : section.points)
                st += format("%-12.4f %-12.4f %-12.4f %-3s %s\n", p.x, p.y, p.z, p.name.c_str(), p.sediment.c_str());
            st += "     999.9990     999.9990     999.9990\n";
            ++num;
        }
        files["net/" + stem + ".ST"] = st;
        _net += stem + " " + reach.upstream + " " + reach.downstream + " net/" + stem + ".ST\n";
        _reaches.push_back(reach);
        return number;
    }

    // Rows of (seconds, value); HYD and LIM carry minutes, as the export writes them.
    void hydrograph(const std::string& node, const Rows& rows) { node_table("HYD", node, "TD", rows, 60.0); }
    void level(const std::string& node, const Rows& rows) { node_table("LIM", node, "TZ", rows, 60.0); }
    void rating(const std::string& node, const Rows& rows) { node_table("AVA", node, "ZD", rows, 1.0); }
    void lateral(int reach, double kp_begin, double kp_end, const Rows& rows)
    {
        // Repeated calls append to the same table. The times go out as given, without the division
        // by 60 that hydrograph and level apply.
        std::string& text = _tables["LAT"];
        text += format(
            "* lateral (%3d) LC\n$%3d    %10.4f %10.4f\n*      time|  discharge\n", reach, reach, kp_begin, kp_end);
        for (const auto& [t, q] : rows)
            text += format("%10.3f%10.3f\n", t, q);
    }
    void friction(int reach, double kp_begin, double kp_end, double minor, double medium)
    {
        _tables["RUG"] += format("K%3d      %10.3f%10.3f%10.3f%10.3f\n", reach, kp_begin, kp_end, minor, medium);
    }

    QString path(const std::string& name) const { return _dir.filePath(QString::fromStdString(name)); }

    // A run still going after `timeout_ms` is stopped and counts as a crash.
    OrvaRun run(const QStringList& arguments = { QStringLiteral("-r") }, int timeout_ms = 120000)
    {
        // Inputs are written once, so a test can call write_inputs itself, spoil a file on disk
        // and then run without having it restored.
        if (!_written)
            write_inputs();
        QProcess process;
        process.setWorkingDirectory(_dir.path());
        // The REP file names its inputs and outputs by relative paths, so the working directory
        // has to be the case's own.
        process.start(QStringLiteral(TAVELO_SOLVER_DIST "/orva"), arguments + QStringList { rep_name() });
        const bool finished = process.waitForFinished(timeout_ms);
        OrvaRun result;
        // The exit status counts only when the process has finished; look at `crashed` before
        // relying on `status`.
        result.crashed = !finished || process.exitStatus() != QProcess::NormalExit;
        result.status = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        // A missing file reads as empty text, so these fields do not tell an absent file from an
        // empty one.
        result.tra = read(base + ".TRA");
        result.err = read(base + ".ERR");
        result.dir = _dir.path();
        return result;
    }

    BinResult bin() const { return BinResult(path(base + ".BIN")); }
    QString read(const std::string& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString rep_name() const { return QString::fromStdString(base + ".REP"); }

    // Writes every input file and the REP file; tests may spoil one afterwards.
    void write_inputs()
    {
        files.emplace(base + ".PAR", comment + join(par));
        files.emplace(base + ".NET", comment + _net);
        std::vector<std::string> order = { "PAR", "NET" };
        for (const char* kind : { "AVA", "HYD", "LIM", "RUG", "LAT" }) {
            // AVA, HYD and LIM are left out when no table was added. RUG and LAT are always
            // written and listed, if need be with the comment line alone.
            if (!_tables.count(kind) && std::string(kind) != "RUG" && std::string(kind) != "LAT")
                continue;
            files.emplace(base + "." + kind, comment + _tables[kind]);
            order.push_back(kind);
        }
        std::string rep = std::string(comment) + "confirmation=non\n";
        for (const auto& kind : order)
            rep += kind + " " + base + "." + kind + "\n";
        for (const auto& entry : listed)
            rep += entry + "\n";
        rep += "* OUTPUT\nTRA " + base + ".TRA\nBIN " + base + ".BIN\nERR " + base + ".ERR\n";
        if (!gra.empty())
            rep += "GRA " + gra + "\n";
        // A REP text supplied by the test is kept as it is; `listed` and `gra` then have no
        // effect.
        if (!files.count(base + ".REP"))
            files[base + ".REP"] = rep;
        for (const auto& [name, text] : files) {
            const QString file_path = path(name);
            // The ST files lie in net/, which does not exist in a new temporary directory.
            QDir().mkpath(QFileInfo(file_path).path());
            QFile file(file_path);
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(text.data(), static_cast<qint64>(text.size()));
        }
        _written = true;
    }

    std::string gra; // the REP's GRA entry, when not empty

private:
    // Appends one node's table to the text for `kind`. The divisor applies to the first column
    // only: with 60, a row at 3600 s is written as 60.0, while AVA passes 1 to keep its levels.
    void node_table(const char* kind, const std::string& node, const char* type, const Rows& rows, double divisor)
    {
        std::string& text = _tables[kind];
        const bool level_first = std::string(kind) == "AVA";
        text += "* node (" + node + ") " + type + "\n$" + node + "\n*"
            + format("%9s|%10s", level_first ? "z" : "time", level_first ? "discharge" : "value") + "\n";
        for (const auto& [a, b] : rows)
            text += format("%10s%10s", plain(a / divisor).c_str(), plain(b).c_str()) + "\n";
    }
    static std::string join(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        return text;
    }

    bool _written = false;
    // Deletes the directory together with the case, and has to stay above `_dir`, which is
    // initialised from its path.
    QTemporaryDir _temporary;
    QDir _dir { _temporary.path() };
    std::string _net;
    // Only the size is used here, to number the next reach.
    std::vector<ReachSpec> _reaches;
    std::map<std::string, std::string> _tables;
};
