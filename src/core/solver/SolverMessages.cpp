/*
 * Rewrites log lines of the solver so that the codes of reaches and nodes, and the numbers of
 * sections, come with the names the user gave. add_reach and add_node fill the lookup tables
 * first; with_names then drops out early on lines that cannot hold a known code. For the others,
 * reach_edits and node_edits only collect replacements, with positions in the untouched line, and
 * with_names sorts and applies them in one pass. is_overtopping uses none of this state and
 * recognises one fixed warning.
 */
#include "core/solver/SolverMessages.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// These characters also delimit a code when a line is searched, so a registered code with any
// other character in it, such as a hyphen, would not be found whole.
bool word_char(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

bool path_char(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('.'); }

// A code or a path standing alone, not a piece of a longer file name: what
// follows is no word character, nor a separator that a word follows.
bool ends_alone(const QString& line, int end)
{
    if (end >= line.size())
        return true;
    if (word_char(line[end]))
        return false;
    // The full stop in "reach R1." ends a sentence and leaves the code alone, while the one in
    // "R1.BIN" has a word after it and makes the code part of a file name.
    return !(path_char(line[end]) && end + 1 < line.size() && word_char(line[end + 1]));
}

int word_end(const QString& line, int from)
{
    int end = from;
    while (end < line.size() && word_char(line[end]))
        ++end;
    return end;
}

// Returns `from` itself when no digit is there; the empty number that results is then refused by
// the conversion.
int digits_end(const QString& line, int from)
{
    int end = from;
    while (end < line.size() && line[end].isDigit())
        ++end;
    return end;
}

// A name stays one piece of the line whatever the user typed: no line
// break inside it, and quotes that its own apostrophes cannot close.
QString quoted(const QString& name)
{
    // Each control character or line separator becomes one space. Then the first kind of quote the
    // name does not contain is used: L'Isle gets double quotes, and a name holding both kinds gets
    // curly ones.
    QString clean = name;
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    if (!clean.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + clean + QLatin1Char('\'');
    if (!clean.contains(QLatin1Char('"')))
        return QLatin1Char('"') + clean + QLatin1Char('"');
    return QChar(0x201C) + clean + QChar(0x201D);
}

QString common_prefix(const QString& a, const QString& b)
{
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return a.left(n);
}

}

// Replaces [begin, end) of the line; an insertion has begin == end.
struct SolverMessages::Edit {
    // Offsets into the original line, never into the text being built.
    int begin;
    int end;
    QString text;
};

// The first registration of a code wins, and an empty code is ignored. Codes, names and paths have
// to be registered before the lines that mention them are passed to with_names.
void SolverMessages::add_reach(
    const QString& code, const QString& name, const QString& st_path, std::vector<Section> sections)
{
    if (code.isEmpty() || _reach_index.contains(code))
        return;
    ReachNames reach;
    reach.code = code;
    // A name that only repeats the code adds nothing.
    reach.name = name == code ? QString() : name;
    // Splits the path around the code: with R1, "/run/R1.ST" gives "/run/" and ".ST". If the code
    // is not in the path both parts stay empty, and reach_edits does not look for the path.
    const int at = st_path.indexOf(code);
    if (at >= 0) {
        reach.path_before = st_path.left(at);
        reach.path_after = st_path.mid(at + code.size());
    }
    reach.sections = std::move(sections);
    // The prefix is the start common to all codes, so one search finds candidates for each of
    // them: Reach_001 and Reach_012 leave "Reach_0". This line and the next read _reaches before
    // the reach is added, the first to spot the first code, the second to get its index.
    _reach_prefix = _reaches.empty() ? code : common_prefix(_reach_prefix, code);
    _reach_index.insert(code, int(_reaches.size()));
    _reaches.push_back(std::move(reach));
}

void SolverMessages::add_node(const QString& code, const QString& name)
{
    if (!code.isEmpty() && !name.isEmpty() && name != code)
        _nodes.insert(code, name);
}

// Section numbers in messages start at 1, so "3" gives sections[2]. Zero, a number past the last
// section, an empty text and one too large for the type all give null.
const SolverMessages::Section* SolverMessages::section(const ReachNames& reach, const QStringRef& number) const
{
    bool ok = false;
    const qlonglong n = number.toLongLong(&ok);
    if (!ok || n < 1 || n > qlonglong(reach.sections.size()))
        return nullptr;
    return &reach.sections[size_t(n - 1)];
}

// Works in two passes. The first finds the codes, edits those standing alone and sets the solver's
// paths aside; the second annotates the paths, once it is known which reaches the line names
// elsewhere, even after the path.
void SolverMessages::reach_edits(const QString& line, std::vector<Edit>& edits) const
{
    struct Path {
        const ReachNames* reach;
        int begin;
        int end;
    };
    std::vector<Path> paths;
    std::vector<const ReachNames*> named_bare;
    for (int pos = line.indexOf(_reach_prefix); pos >= 0; pos = line.indexOf(_reach_prefix, pos + 1)) {
        if (pos > 0 && word_char(line[pos - 1]))
            continue;
        const int end = word_end(line, pos);
        // The whole word is looked up, so Reach_0010 is not mistaken for Reach_001.
        const auto found = _reach_index.constFind(line.mid(pos, end - pos));
        if (found == _reach_index.constEnd())
            continue;
        const ReachNames& reach = _reaches[size_t(*found)];
        const int path_begin = pos - reach.path_before.size();
        // The code counts as the known path only if the text on both sides matches and nothing
        // extends it. For "/run/R1.ST" in quotes after "file ", R1 is at 11 and the path begins at
        // 11 - 5 = 6; "/old/run/R1.ST" is refused for the "d" before it.
        if ((!reach.path_before.isEmpty() || !reach.path_after.isEmpty()) && path_begin >= 0
            && line.midRef(path_begin, reach.path_before.size()) == reach.path_before
            && line.midRef(end, reach.path_after.size()) == reach.path_after
            && ends_alone(line, end + reach.path_after.size())
            && (path_begin == 0 || !(word_char(line[path_begin - 1]) || path_char(line[path_begin - 1])))) {
            paths.push_back({ &reach, path_begin, end + reach.path_after.size() });
            pos = end;
            continue;
        }
        // A code within some other file name or path is left alone, since a name put there would
        // spoil it.
        if ((pos > 0 && path_char(line[pos - 1])) || !ends_alone(line, end)) {
            pos = end;
            continue;
        }
        if (!reach.name.isEmpty()) {
            edits.push_back({ pos, end, quoted(reach.name) + QStringLiteral(" (") + reach.code + QLatin1Char(')') });
            named_bare.push_back(&reach);
        }
        // "reach <code>, section <n>": the form of every computed place.
        static const QLatin1String after(", section ");
        // Only the number is replaced, and also when the reach itself has no name: "R1, section 3"
        // can become "R1, section 'Bridge'".
        if (line.midRef(end, after.size()) == after) {
            const int number = end + after.size();
            const int number_end = digits_end(line, number);
            const Section* s = section(reach, line.midRef(number, number_end - number));
            if (s && !s->name.isEmpty())
                edits.push_back({ number, number_end, quoted(s->name) });
        }
        // "section <n> of reach <code>".
        static const QLatin1String of_reach(" of reach ");
        const int of = pos - of_reach.size();
        if (of > 0 && line.midRef(of, of_reach.size()) == of_reach) {
            // Walks back over the digits, then asks for the whole word "section " before them, so
            // "subsection 3 of reach R1" is left as it is.
            int number = of;
            while (number > 0 && line[number - 1].isDigit())
                --number;
            static const QLatin1String section_word("section ");
            const int word = number - section_word.size();
            if (number < of && word >= 0 && line.midRef(word, section_word.size()) == section_word
                && (word == 0 || !word_char(line[word - 1]))) {
                const Section* s = section(reach, line.midRef(number, of - number));
                if (s && !s->name.isEmpty())
                    edits.push_back({ number, of, quoted(s->name) });
            }
        }
        pos = end;
    }

    for (const Path& path : paths) {
        // A line that names the reach itself says it there.
        const bool named_elsewhere = std::find(named_bare.begin(), named_bare.end(), path.reach) != named_bare.end();
        QStringList parts;
        if (!path.reach->name.isEmpty() && !named_elsewhere)
            parts << QStringLiteral("reach ") + quoted(path.reach->name);
        int at = path.end;
        // Inside quotes the note goes after the closing one, so the path can still be copied
        // whole. A line number is only looked for in this form.
        const bool in_quotes = path.begin > 0 && line[path.begin - 1] == QLatin1Char('\'') && at < line.size()
            && line[at] == QLatin1Char('\'');
        if (in_quotes) {
            ++at;
            // "file '<path>', line <n>": the cross-section that line describes.
            static const QLatin1String line_word(", line ");
            if (line.midRef(at, line_word.size()) == line_word) {
                const int number = at + line_word.size();
                const int number_end = digits_end(line, number);
                bool ok = false;
                const qlonglong n = line.midRef(number, number_end - number).toLongLong(&ok);
                // The sections follow each other down the file.
                const auto& sections = path.reach->sections;
                auto s = std::upper_bound(sections.begin(), sections.end(), n,
                    [](qlonglong n, const Section& s) { return n < s.first_line; });
                if (s != sections.begin())
                    --s;
                if (ok && s != sections.end() && s->first_line <= n && n <= s->last_line) {
                    // An unnamed section is given by its number, counted from 1.
                    parts << QStringLiteral("section ")
                            + (s->name.isEmpty() ? QString::number(s - sections.begin() + 1) : quoted(s->name))
                            + QStringLiteral(", KP ") + QString::number(s->kp, 'f', 3);
                    at = number_end;
                }
            }
        }
        if (!parts.isEmpty())
            edits.push_back({ at, at, QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')') });
    }
}

// The keyword ends with a space, so the code starts right after it. A word that merely ends like
// the keyword is skipped.
void SolverMessages::node_edits(const QString& line, const QString& keyword, std::vector<Edit>& edits) const
{
    for (int pos = line.indexOf(keyword); pos >= 0; pos = line.indexOf(keyword, pos + 1)) {
        if (pos > 0 && word_char(line[pos - 1]))
            continue;
        const int begin = pos + keyword.size();
        const int end = word_end(line, begin);
        const auto found = _nodes.constFind(line.mid(begin, end - begin));
        if (found != _nodes.constEnd())
            edits.push_back({ begin, end, quoted(*found) + QStringLiteral(" (") + found.key() + QLatin1Char(')') });
    }
}

QString SolverMessages::with_names(const QString& line) const
{
    static const QString node = QStringLiteral("node ");
    static const QString reservoir = QStringLiteral("reservoir ");
    const bool reaches = !_reaches.empty() && line.contains(_reach_prefix);
    const bool nodes = !_nodes.isEmpty() && (line.contains(node) || line.contains(reservoir));
    if (!reaches && !nodes)
        return line;

    std::vector<Edit> edits;
    if (reaches)
        reach_edits(line, edits);
    if (nodes) {
        node_edits(line, node, edits);
        node_edits(line, reservoir, edits);
    }
    if (edits.empty())
        return line;
    // The edits were not found in line order: the number in "section 3 of reach R1" is added after
    // the edit of R1. Stability keeps reach edits ahead of node edits that start at the same
    // place.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    QString out;
    out.reserve(line.size() + 32 * int(edits.size()));
    int done = 0;
    for (const Edit& e : edits) {
        // An edit that starts inside replaced text is dropped. If R1 is both a named reach and a
        // named node, "node R1" gets the reach's name only.
        if (e.begin < done)
            continue;
        out += line.midRef(done, e.begin - done);
        out += e.text;
        done = e.end;
    }
    out += line.midRef(done);
    return out;
}

// Needs the line as the solver wrote it: once with_names has put in a name for the reach or the
// section, the pattern no longer matches. The two plain comparisons spare other lines the regular
// expression.
bool SolverMessages::is_overtopping(const QString& line)
{
    static const QLatin1String head("WARNING: time ");
    static const QLatin1String tail("; the section was extended by vertical walls");
    if (!line.startsWith(head) || !line.endsWith(tail))
        return false;
    static const QRegularExpression form(QStringLiteral(
        "^WARNING: time -?\\d+\\.\\d s, reach \\S+, section \\d+ \\(KP -?\\d+\\.\\d{3}\\): the water rose "
        "-?\\d+\\.\\d{3} m above the highest point of the section \\(-?\\d+\\.\\d{3} m\\); the section was "
        "extended by vertical walls$"));
    return form.match(line).hasMatch();
}
