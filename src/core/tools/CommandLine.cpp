#include "core/tools/CommandLine.h"

#include "core/tools/Logger.h"
#include "core/tools/Timers.h"

namespace {

Timer parse_timer("tools", "parse_command_line");

bool is_quote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Reads one word from text[pos] up to an unescaped separator (or the end);
// returns the word and leaves pos just after the separator.
QString read_word(const QString& text, int& pos, QChar separator)
{
    QString word;
    bool escaped = false;
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c == separator && !escaped)
            return word;
        word += c;
        const bool was_escaped = escaped;
        escaped = c == QLatin1Char('\\') ? !escaped : false;
        if (is_quote(c) && !was_escaped) {
            word += read_word(text, pos, c);
            word += c;
        }
    }
    return word;
}

}

QStringList parse_command_line(const QString& command_line)
{
    auto words = parse_timer([&] {
        QStringList result;
        QString rest = command_line;
        while (!rest.isEmpty()) {
            rest = rest.trimmed();
            if (rest.isEmpty())
                break;
            // A lone character left at the end, a quote included, is the last word.
            if (rest.size() == 1) {
                result << rest;
                break;
            }
            int pos = 0;
            QChar separator = QLatin1Char(' ');
            if (is_quote(rest[0])) {
                separator = rest[0];
                pos = 1;
            }
            result << read_word(rest, pos, separator);
            rest = rest.mid(pos);
        }
        return result;
    });
    if (!words) {
        logger::error(QStringLiteral("Failed to parse command line '%1'").arg(command_line));
        return {};
    }
    return *words;
}
