/*
 * placeholder
 */
#include "core/tools/Exceptions.h"

#include "core/tools/Logger.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>

namespace {

// All texts share the "Exception" context, which translations must use too; a text without a
// translation comes back unchanged.
QString tr(const char* text) { return QCoreApplication::translate("Exception", text); }

// The handler may be replaced on one thread while another raises an alert, so both go through this
// mutex.
struct AlertSlot {
    std::mutex mutex;
    ExeceptionWithMessageBox::AlertHandler handler;
};

AlertSlot& alert_slot()
{
    // Built on first use, so the slot is ready even for an alert raised while other statics are
    // still being initialised.
    static AlertSlot slot;
    return slot;
}

}

// Only an absent title gets the default; an empty one is kept.
ExeceptionWithMessageBox::ExeceptionWithMessageBox(std::optional<QString> title)
    : std::runtime_error(std::string())
    , _title(title ? *title : tr("Exeception"))
{
    // A virtual call here would reach the base versions, as the derived part does not exist yet.
    // This text stands until a derived constructor sets its own.
    set_text(tr("Undefined error message"));
}

QString ExeceptionWithMessageBox::header() const { return tr("Generic error message"); }
QString ExeceptionWithMessageBox::short_message() const { return tr("Undefined error message"); }
QString ExeceptionWithMessageBox::message() const { return tr("Undefined error message"); }

void ExeceptionWithMessageBox::set_alert_handler(AlertHandler handler)
{
    std::lock_guard<std::mutex> lock(alert_slot().mutex);
    // Setting an empty handler sends alerts back to the log.
    alert_slot().handler = std::move(handler);
}

void ExeceptionWithMessageBox::alert() const
{
    // The handler is copied under the lock and called after its release. It may therefore show a
    // box for long, raise another alert or replace the handler without deadlocking on this
    // non-recursive mutex.
    AlertHandler handler;
    {
        std::lock_guard<std::mutex> lock(alert_slot().mutex);
        handler = alert_slot().handler;
    }
    if (handler) {
        handler(*this);
        return;
    }
    // Without a window the box's texts go to the log.
    logger::error(header() + QStringLiteral(" : ") + short_message());
    logger::error(message());
}

NotImplementedMethodeError::NotImplementedMethodeError(const QString& class_name, const QString& operation)
    : ExeceptionWithMessageBox(tr("Method not implemented"))
    , _class_name(class_name)
    , _operation(operation)
{
    // During construction message() resolves to this class's own version, and both names it quotes
    // are already initialised.
    set_text(message());
    alert();
}

QString NotImplementedMethodeError::class_name_of(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    // "10RiverReach" becomes "RiverReach"; if demangling fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? QString::fromLatin1(name.get()) : QString::fromLatin1(type.name());
}

QString NotImplementedMethodeError::header() const { return tr("Not implemented method"); }
QString NotImplementedMethodeError::short_message() const { return tr("Not implemented method"); }
QString NotImplementedMethodeError::message() const
{
    return tr("Method") + QStringLiteral(" '") + _operation + QStringLiteral("' ") + tr("not implemented")
        + QStringLiteral(" ") + tr("for class") + QStringLiteral(" '") + _class_name + QStringLiteral("'");
}

// Keeps the file name and reason for the derived messages and sets no text itself, so each derived
// constructor has to.
FileError::FileError(const QString& title, const QString& filename, const QString& reason)
    : ExeceptionWithMessageBox(title)
    , _filename(filename)
    , _reason(reason)
{
}

FileFormatError::FileFormatError(const QString& filename, const QString& reason)
    : FileError(QStringLiteral("FileFormatError"), filename, reason)
{
    // The text has two lines: a short one naming the file, then the full message with the reason.
    set_text(tr("Invalid file format:") + QStringLiteral(" '") + filename + QStringLiteral("'\n") + message());
}

QString FileFormatError::header() const { return tr("File format error"); }
QString FileFormatError::short_message() const { return tr("Invalid file format"); }
QString FileFormatError::message() const
{
    return tr("Invalid file") + QStringLiteral(" '") + filename() + QStringLiteral("' ") + tr("format because of")
        + QStringLiteral(" '") + reason() + QStringLiteral("'");
}

FileWriteError::FileWriteError(const QString& filename, const QString& reason)
    : FileError(tr("File write error"), filename, reason)
{
    set_text(message());
}

QString FileWriteError::header() const { return tr("File write error"); }
QString FileWriteError::short_message() const { return tr("The file was not written"); }
// Passing both arguments to one arg() call fills the markers in a single pass, so a file name
// containing "%2" is left as it is.
QString FileWriteError::message() const { return tr("Cannot write '%1': %2").arg(filename(), reason()); }

ClipboardFormatError::ClipboardFormatError(
    const std::optional<QString>& mime, const QString& header, const QString& data)
    : ExeceptionWithMessageBox(tr("Clipboard format error"))
    , _mime(mime)
    , _header(header)
    , _data(data)
{
    set_text(message());
    // Comes after set_text so that the handler receives an exception whose text is complete.
    alert();
}

QString ClipboardFormatError::header() const { return tr("Clipboard format error"); }
QString ClipboardFormatError::short_message() const { return tr("Clipboard format unknown"); }
QString ClipboardFormatError::message() const
{
    // A known mime code decides the message alone; header and data are quoted only when there is
    // none.
    if (_mime)
        return QStringLiteral("Impossible to decode data to mime code '") + *_mime + QStringLiteral("'");
    const QString head = tr("Invalid clipboard data format:") + QStringLiteral(" '") + _data + QStringLiteral("' ");
    if (_header.isEmpty())
        return head + tr("without header");
    return head + tr("with header") + QStringLiteral(": ") + _header;
}

ExternFileMissingError::ExternFileMissingError(
    const QString& module, const QString& file, const QString& path, const std::optional<QString>& source_error)
    : ExeceptionWithMessageBox(tr("External file dependence is missing"))
    , _module(module)
    , _file(file)
    , _path(path)
    , _source_error(source_error)
{
    set_text(message());
    alert();
}

QString ExternFileMissingError::header() const { return tr("External file dependence is missing"); }
QString ExternFileMissingError::short_message() const { return tr("External file dependence is missing"); }
QString ExternFileMissingError::message() const
{
    // Named markers are filled in after translation, so a translation may put them in another
    // order.
    QString text = tr("'@file' is missing for module @module:\n'@path'");
    text.replace(QStringLiteral("@file"), _file)
        .replace(QStringLiteral("@module"), _module)
        .replace(QStringLiteral("@path"), _path);
    // The underlying error is optional and goes last, set apart by a blank line.
    if (_source_error)
        text += QStringLiteral("\n\nException: ") + *_source_error;
    return text;
}
