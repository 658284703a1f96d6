#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

// Base of the program's error types: each knows the texts of the message box
// it can show. Core code never shows a box itself: alert() hands the error to
// the installed handler (the GUI's message box, or the log in script mode).
class ExeceptionWithMessageBox : public std::runtime_error {
public:
    using AlertHandler = std::function<void(const ExeceptionWithMessageBox&)>;

    explicit ExeceptionWithMessageBox(std::optional<QString> title = std::nullopt);

    virtual QString header() const;
    virtual QString short_message() const;
    virtual QString message() const;
    QString title() const { return _title; }

    void alert() const;
    static void set_alert_handler(AlertHandler handler);

    const char* what() const noexcept override { return _text.c_str(); }

protected:
    // Derived constructors call this once their fields are set.
    void set_text(const QString& text) { _text = text.toStdString(); }

private:
    QString _title;
    std::string _text;
};

class NotImplementedMethodeError : public ExeceptionWithMessageBox {
public:
    NotImplementedMethodeError(const QString& class_name, const QString& operation);

    // The class named is the object's dynamic class.
    template <class T> static NotImplementedMethodeError of(const T& object, const QString& operation)
    {
        return NotImplementedMethodeError(class_name_of(typeid(object)), operation);
    }

    // For a class operation, which has no object.
    template <class T> static NotImplementedMethodeError of_class(const QString& operation)
    {
        return NotImplementedMethodeError(class_name_of(typeid(T)), operation);
    }

    QString header() const override;
    QString short_message() const override;
    QString message() const override;

private:
    static QString class_name_of(const std::type_info& type);
    QString _class_name;
    QString _operation;
};

// An error about one file, for a reason.
class FileError : public ExeceptionWithMessageBox {
public:
    QString filename() const { return _filename; }
    QString reason() const { return _reason; }

protected:
    FileError(const QString& title, const QString& filename, const QString& reason);

private:
    QString _filename;
    QString _reason;
};

class FileFormatError : public FileError {
public:
    FileFormatError(const QString& filename, const QString& reason);

    QString header() const override;
    QString short_message() const override;
    QString message() const override;
};

// A file that could not be written (a full disk, a refused permission): no
// fault of its format, so not a FileFormatError.
class FileWriteError : public FileError {
public:
    FileWriteError(const QString& filename, const QString& reason);

    QString header() const override;
    QString short_message() const override;
    // "Cannot write '<path>': <reason>"
    QString message() const override;
};

class ClipboardFormatError : public ExeceptionWithMessageBox {
public:
    explicit ClipboardFormatError(const std::optional<QString>& mime = std::nullopt, const QString& header = QString(),
        const QString& data = QString());

    QString header() const override;
    QString short_message() const override;
    QString message() const override;

private:
    std::optional<QString> _mime;
    QString _header;
    QString _data;
};

class ExternFileMissingError : public ExeceptionWithMessageBox {
public:
    explicit ExternFileMissingError(const QString& module = QStringLiteral("orva"),
        const QString& file = QStringLiteral("zezezid"), const QString& path = QStringLiteral("?\?/zezezid.so"),
        const std::optional<QString>& source_error = std::nullopt);

    QString header() const override;
    QString short_message() const override;
    QString message() const override;

private:
    QString _module;
    QString _file;
    QString _path;
    std::optional<QString> _source_error;
};
