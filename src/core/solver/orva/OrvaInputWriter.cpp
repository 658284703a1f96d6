/*
 * Turns generated bodies into files below the working directory and remembers, in call order,
 * which of them the REP file has to name. Each body goes through write, which puts the comment
 * line in front and by default records the relative path. write_rep sorts that record by
 * extension, so it has to run after the files it names were written or listed. It sends its own
 * body through write too, but unlisted, so the REP file does not name itself.
 */
#include "core/solver/orva/OrvaInputWriter.h"

#include "core/model/rep_line/REPLineList.h"
#include "core/solver/orva/OrvaFormat.h"
#include "core/tools/FileNames.h"
#include "core/tools/FileWrite.h"

#include <QDir>
#include <QFileInfo>

namespace {

// "net/Reach_001.ST" gives "ST". Without a dot the whole entry comes back, as lastIndexOf gives -1
// and mid then starts at 0.
QString extension_of(const QString& entry) { return entry.mid(entry.lastIndexOf(QLatin1Char('.')) + 1); }

}

OrvaInputWriter::OrvaInputWriter(const QString& directory, const QString& base, OutputQueue* queue)
    : _directory(directory)
    , _base(base)
    , _queue(queue)
{
}

QString OrvaInputWriter::file_name(const char* extension) const
{
    return _base + QLatin1Char('.') + QLatin1String(extension);
}

void OrvaInputWriter::progress(const QString& text) const
{
    if (_queue)
        _queue->put(text);
}

void OrvaInputWriter::write(const QString& relative, const QByteArray& body, bool listed)
{
    const QString path = QDir(_directory).filePath(relative);
    // A folder that cannot be made fails the write, which names the reason.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Throws on failure, so a file that was not written does not reach the list.
    write_file_or_throw(path, { orva_format::comment_line(path), body });
    if (listed)
        list(relative);
}

void OrvaInputWriter::write_rep(const REPLineList& lines)
{
    QByteArray body = "confirmation=non\n";
    std::vector<QByteArray> sediment;
    for (const QString& entry : _files) {
        const QString extension = extension_of(entry);
        const QByteArray line = extension.toUtf8() + ' ' + entry.toUtf8() + '\n';
        // The GRA lines wait until the outputs are written. ST entries get no line here: the NET
        // file names them.
        if (extension == QLatin1String("GRA"))
            sediment.push_back(line);
        else if (extension != QLatin1String("ST"))
            body += line;
    }
    body += "* OUTPUT\n";
    for (const char* extension : { "TRA", "BIN", "ERR" })
        body += extension + QByteArray(" ") + file_name(extension).toUtf8() + '\n';
    for (const QByteArray& line : sediment)
        body += line;
    for (const auto& line : lines.lines()) {
        if (!line->is_enabled())
            continue;
        // "KIND path": the solver reads or writes that path, which a study
        // received from someone else must not point anywhere but here.
        const QStringList fields = line->line().simplified().split(QLatin1Char(' '));
        // simplified() folds tabs and repeated blanks, so the second word is at index 1 however
        // the line was spaced. The body is still in memory here: a refused line means that no REP
        // file is written.
        if (fields.size() >= 2 && !path_inside(_directory, fields[1]))
            throw FileWriteError(QDir(_directory).filePath(file_name("REP")),
                QStringLiteral("the REP line '%1' names a file outside the working directory; the files of a run "
                               "stay inside it")
                    .arg(line->line()));
        body += line->line().toUtf8() + '\n';
    }
    write(file_name("REP"), body, false);
}
