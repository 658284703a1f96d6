#pragma once

#include "gui/framework/UiLoader.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QMainWindow>
#include <QMap>
#include <QString>
#include <memory>

// Every form of the installation, keyed by its path below the forms folder
// without ".ui".
inline QMap<QString, QString> installed_forms()
{
    QMap<QString, QString> forms;
    const QDir dir(UiLoader::forms_dir());
    QDirIterator it(dir.path(), { QStringLiteral("*.ui") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString name = dir.relativeFilePath(path);
        name.chop(3);
        forms.insert(name, path);
    }
    return forms;
}

// The widget a form of that top-level class is loaded into.
inline std::unique_ptr<QWidget> base_for(const QString& cls)
{
    if (cls == QLatin1String("QMainWindow"))
        return std::make_unique<QMainWindow>();
    if (cls == QLatin1String("QDialog"))
        return std::make_unique<QDialog>();
    return std::make_unique<QWidget>();
}
