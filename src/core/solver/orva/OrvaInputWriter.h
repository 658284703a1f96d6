#pragma once

#include "core/solver/OutputQueue.h"

#include <QByteArray>
#include <QString>
#include <vector>

class REPLineList;

// Writes the solver's input files into the working directory and keeps the
// list of those the REP file names. Every failure is an exception: the
// export stops at the first one.
class OrvaInputWriter {
public:
    OrvaInputWriter(const QString& directory, const QString& base, OutputQueue* queue);

    const QString& base() const { return _base; }
    // base + "." + extension
    QString file_name(const char* extension) const;
    void progress(const QString& text) const;
    // The body after the generated-file comment; `listed` adds the file to the list.
    void write(const QString& relative, const QByteArray& body, bool listed = true);
    void list(const QString& relative) { _files.push_back(relative); }
    const std::vector<QString>& files() const { return _files; }
    // The REP file: the listed files but the geometry, the outputs, then
    // the user's enabled lines.
    void write_rep(const REPLineList& lines);

private:
    QString _directory;
    QString _base;
    OutputQueue* _queue;
    std::vector<QString> _files;
};
