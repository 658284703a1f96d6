#include "core/results/ResultsCsv.h"

#include "core/results/Results.h"
#include "core/tools/Exceptions.h"
#include "core/tools/FileNames.h"
#include "core/tools/FileWrite.h"
#include "core/tools/Logger.h"

#include <QDir>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace {

// The shortest text that reads back to the same value of T, positional from
// 1e-4 up to below 1e16 and with a fraction ("0.0"), otherwise with an
// exponent of at least two digits ("1e-05", "1.5e+16").
template <class T> QString number(T value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const QString text = QString::fromLatin1(buffer, int(end - buffer));
    const int e = text.indexOf(QLatin1Char('e'));
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString digits = text.mid(negative ? 1 : 0, e - (negative ? 1 : 0)).remove(QLatin1Char('.'));
    const int exponent = text.mid(e + 1).toInt();
    QString out;
    if (exponent >= -4 && exponent < 16) {
        if (exponent < 0) {
            out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
        } else {
            if (digits.size() <= exponent + 1)
                digits += QString(exponent + 1 - digits.size() + 1, QLatin1Char('0'));
            out = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
        }
    } else {
        out = digits.left(1) + (digits.size() > 1 ? QLatin1Char('.') + digits.mid(1) : QString()) + QLatin1Char('e')
            + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            + QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    return negative ? QLatin1Char('-') + out : out;
}

QString field(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('|')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('|') + QString(text).replace(QLatin1Char('|'), QStringLiteral("||")) + QLatin1Char('|');
}

class CsvFile {
public:
    explicit CsvFile(const QString& path)
        : _path(path)
    {
    }
    void row(const QStringList& fields)
    {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << field(f);
        _text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    void close() const { write_file_or_throw(_path, { _text.toUtf8() }); }

private:
    QString _path;
    QString _text;
};

// The room kept in a name for the prefix "reach_", an id made to tell
// reaches apart and the extension.
constexpr int reserved_bytes = 40;

QString key_of(const QString& name) { return name.toCaseFolded(); }

// The reach files' names, in order, without "reach_" and ".csv": a name that
// more than one reach would write gets the reach's id, or the last reach's
// file would hide the others.
std::vector<QString> reach_file_names(const std::vector<results::ReachPtr>& reaches)
{
    std::map<QString, int> uses;
    for (const results::ReachPtr& reach : reaches)
        ++uses[key_of(safe_file_name(reach->name(), reserved_bytes))];
    std::vector<QString> names;
    std::set<QString> taken;
    for (const results::ReachPtr& reach : reaches) {
        const QString part = safe_file_name(reach->name(), reserved_bytes);
        QString name = part;
        const QString id = QLatin1Char('_') + QString::number(reach->geometry()->id());
        if (uses[key_of(part)] > 1)
            name += id;
        // A name made unique may still meet a reach named like it.
        while (taken.count(key_of(name)))
            name += id;
        if (name != part)
            logger::warning(QStringLiteral("Reaches share the name '%1': the results of reach %2 are in 'reach_%3.csv'")
                                .arg(reach->name(), QString::number(reach->geometry()->id()), name));
        taken.insert(key_of(name));
        names.push_back(name);
    }
    return names;
}

// The cross-sections' file names in their reach's folder: the name, or the
// KP of an unnamed one; a name met again gets its rank, "_2", "_3".
std::vector<QString> section_file_names(const std::vector<results::ProfilePtr>& profiles)
{
    std::vector<QString> names;
    std::set<QString> taken;
    for (const results::ProfilePtr& profile : profiles) {
        const QString text = profile->name().trimmed().isEmpty()
            ? QStringLiteral("KP_") + number(profile->kp())
            : profile->name();
        const QString part = safe_file_name(text, reserved_bytes);
        QString name = part;
        for (int rank = 2; taken.count(key_of(name)); ++rank)
            name = part + QStringLiteral("_%1").arg(rank);
        taken.insert(key_of(name));
        names.push_back(name + QStringLiteral(".csv"));
    }
    return names;
}

// An absent value (a time only other keys have) is an empty field.
QString value_text(const std::optional<double>& value) { return value ? number(float(*value)) : QString(); }

}

QStringList export_results_csv(const Results& results, const QString& directory)
{
    const QDir dir(QDir(directory).absolutePath());
    if (!dir.mkpath(QStringLiteral(".")))
        throw FileWriteError(dir.path(), qt_error_string(errno));
    const std::set<double> times = results.times(QStringLiteral("timestamps")).value_or(std::set<double> {});
    const TimeAxis& axis = *results.river().times();
    QStringList written;
    const std::vector<results::ReachPtr> reaches = results.river().reachs();
    const std::vector<QString> names = reach_file_names(reaches);
    for (size_t i = 0; i < reaches.size(); ++i) {
        const results::ReachPtr& reach = reaches[i];
        const QString reach_path = dir.filePath(QStringLiteral("reach_") + names[i] + QStringLiteral(".csv"));
        // The files name each other relative to the chosen directory, so the
        // folder can move or be sent as a whole.
        const QString folder = names[i];
        if (!dir.mkpath(folder))
            throw FileWriteError(dir.filePath(folder), qt_error_string(errno));
        CsvFile reach_file(reach_path);
        reach_file.row({ QStringLiteral("name"), QStringLiteral("kp"), QStringLiteral("data-file") });
        const std::vector<results::ProfilePtr> profiles = reach->profiles();
        const std::vector<QString> files = section_file_names(profiles);
        for (size_t k = 0; k < profiles.size(); ++k) {
            const results::ProfilePtr& profile = profiles[k];
            const QString relative = folder + QLatin1Char('/') + files[k];
            const QString data_path = dir.filePath(relative);
            reach_file.row({ profile->name(), number(profile->kp()), relative });
            CsvFile data(data_path);
            data.row({ QStringLiteral("timestamp"), QStringLiteral("z"), QStringLiteral("q") });
            for (const double t : times) {
                const std::optional<int> position = axis.find(t);
                data.row({ number(t), value_text(position ? profile->z(*position) : std::nullopt),
                    value_text(position ? profile->q(*position) : std::nullopt) });
            }
            data.close();
            written << data_path;
        }
        reach_file.close();
        written << reach_path;
    }
    return written;
}
