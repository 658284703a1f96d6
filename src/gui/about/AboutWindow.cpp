/*
 * Fills the About dialog from two text files in the given directory. The constructor reads the
 * version and the authors through lines_of(), logs them, and puts them into the labels that
 * form_objects() declares.
 */
#include "gui/about/AboutWindow.h"

#include "core/tools/Logger.h"
#include "core/tools/RegularFile.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>

namespace {

// The trimmed lines of a file of the installation; none when it is missing.
QStringList lines_of(const QString& path)
{
    // Blank lines are dropped, so an empty result means either no file or no text in it.
    QStringList lines;
    for (const QString& line : text_lines_of(path))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

}

QVector<FormObject> AboutWindow::form_objects()
{
    return { { &QLabel::staticMetaObject, QStringLiteral("label_version") },
        { &QLabel::staticMetaObject, QStringLiteral("label_copyright") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

AboutWindow::AboutWindow(const QString& directory, QWidget* parent)
    : TaveloDialog(window_class<AboutWindow>(), QCoreApplication::translate("About", "About"), nullptr, nullptr,
        std::make_shared<MainTranslate>(), parent)
{
    _set_title();
    const QDir dir(directory);
    const QStringList version = lines_of(dir.filePath(QStringLiteral("VERSION")));
    // Only the first line with text counts as the version; later ones are ignored.
    const QString number = version.isEmpty() ? QCoreApplication::translate("About", "unknown") : version.first();
    logger::info(QStringLiteral("version:  %1").arg(number));
    // The form's own text supplies the wording around "@version"; a label without that mark keeps
    // its text.
    set_label_text(QStringLiteral("label_version"),
        get_label_text(QStringLiteral("label_version")).replace(QStringLiteral("@version"), number));

    QString text = QStringLiteral("Copyright © 2026 The Tavelo developers\n")
        + QCoreApplication::translate("About", "Contributors: ");
    const QStringList authors = lines_of(dir.filePath(QStringLiteral("AUTHORS")));
    for (const QString& author : authors)
        logger::info(QStringLiteral("author: %1").arg(author));
    // The authors are shown last to first, though they are logged in file order: lines A, B, C
    // appear as C, B, A.
    for (auto it = authors.crbegin(); it != authors.crend(); ++it)
        text += QStringLiteral("\n  - ") + *it;
    set_label_text(QStringLiteral("label_copyright"), text);

    // Only the box's reject role is connected, so that is the button role which closes the dialog
    // from here.
    connect(
        find<QDialogButtonBox>(QStringLiteral("buttonBox")), &QDialogButtonBox::rejected, this, &AboutWindow::reject);
}
