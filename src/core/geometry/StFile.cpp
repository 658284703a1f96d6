#include "core/geometry/StFile.h"

#include "core/tools/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <cstdio>

namespace st_file {

namespace {

    QStringList fields_of(const QChar* begin, const QChar* end) {
        QStringList fields;
        const QChar* p = begin;
        while (p < end) {
            while (p < end && (*p == QLatin1Char(' ') || *p == QLatin1Char('\t')))
                ++p;
            const QChar* start = p;
            while (p < end && *p != QLatin1Char(' ') && *p != QLatin1Char('\t'))
                ++p;
            if (p > start) fields.append(QString(start, int(p - start)));
        }
        return fields;
    }

    bool is_end_marker(const QStringList& fields) {
        return fields[0].contains(QLatin1String("999.999"))
            && fields[1].contains(QLatin1String("999.999"));
    }

    // printf's fixed notation, which the solver's readers expect, then padded
    // and cut to exactly `width` characters.
    QByteArray fixed(double value, int decimals, int width, bool left) {
        char text[512];
        const int n = std::snprintf(text, sizeof text, "%.*f", decimals, value);
        QByteArray s(text, std::min<int>(n, int(sizeof text) - 1));
        s = left ? s.leftJustified(width, ' ') : s.rightJustified(width, ' ');
        return s.left(width);
    }

    const char* end_marker(Variant variant) {
        return variant == Variant::Mesher ? "    999.9990     999.9990     999.9990\n"
                                          : "     999.9990     999.9990     999.9990\n";
    }

}

StContent parse(const QString& text) {
    StContent content;
    enum class State { Header, Points } state = State::Header;
    std::vector<StRow> points;
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    if (p < end && p->unicode() == 0xFEFF) ++p;
    int line = 0;
    while (p < end) {
        const QChar* eol = p;
        while (eol < end && *eol != QLatin1Char('\n'))
            ++eol;
        const QChar* next = eol < end ? eol + 1 : eol;
        if (eol > p && *(eol - 1) == QLatin1Char('\r')) --eol;
        ++line;
        const QChar* begin = p;
        p = next;
        if (eol > begin && (*begin == QLatin1Char('#') || *begin == QLatin1Char('*'))) continue;

        QStringList fields = fields_of(begin, eol);
        if (state == State::Header) {
            if (fields.size() >= 6) {
                content.headers.push_back({ fields.mid(0, 6), line });
            } else if (fields.size() == 5) {
                fields.append(QString());
                content.headers.push_back({ fields, line });
            }
            state = State::Points;
        } else if (fields.size() == 3 || fields.size() == 4) {
            if (is_end_marker(fields)) {
                content.profiles.push_back(std::move(points));
                points.clear();
                state = State::Header;
            } else {
                points.push_back({ std::move(fields), line });
            }
        }
    }
    return content;
}

StContent read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FileFormatError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    QTextCodec::ConverterState state;
    const QString text
        = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        throw FileFormatError(path, QStringLiteral("the file is not UTF-8 text"));
    return parse(text);
}

QByteArray header_line(int number, const ProfileXYZ& profile) {
    QByteArray line;
    for (qint64 value : { qint64(number), qint64(profile.code1()), qint64(profile.code2()),
             qint64(profile.number_points()) })
        line += QByteArray::number(value).rightJustified(6, ' ');
    line += ' ' + fixed(profile.kp(), 6, 12, false) + ' ';
    if (profile.name().isEmpty())
        line += 'p' + QByteArray::number(profile.id()).rightJustified(3, '0');
    else
        line += profile.name().toUtf8();
    return line + '\n';
}

QByteArray point_line(const PointXYZ& point) {
    return fixed(point.x(), 4, 12, true) + ' ' + fixed(point.y(), 4, 12, true) + ' '
        + fixed(point.z(), 4, 12, true) + ' ' + point.name().toUtf8().leftJustified(3, ' ') + '\n';
}

QByteArray format(const std::vector<ProfileXYZPtr>& profiles, Variant variant) {
    QByteArray text;
    if (variant == Variant::Editor) text += "# Exported from Tavelo2\n";
    for (size_t i = 0; i < profiles.size(); ++i) {
        text += header_line(int(i), *profiles[i]);
        for (const PointXYZPtr& point : profiles[i]->points())
            text += point_line(*point);
        text += end_marker(variant);
    }
    return text;
}

void write(const QString& path, const std::vector<ProfileXYZPtr>& profiles, Variant variant) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw FileFormatError(path, file.errorString());
    file.write(format(profiles, variant));
    if (!file.commit()) throw FileFormatError(path, file.errorString());
}

}
