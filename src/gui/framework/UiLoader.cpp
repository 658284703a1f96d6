/*
 * Loads a form into an existing window and works out where forms and icons are. load_into() hands
 * the opened file to QUiLoader, which calls createWidget() back as it builds; the first widget
 * without a parent is answered with the base, so the form fills that window. The path functions go
 * through forms_dir(), so set_forms_dir() moves forms and icons together.
 */
#include "gui/framework/UiLoader.h"

#include "core/tools/Environment.h"
#include "core/tools/Logger.h"
#include "core/tools/RegularFile.h"
#include "gui/framework/DecimalSpinBox.h"
#include "gui/framework/plot/TaveloCanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

UiLoader::UiLoader(QWidget* base, QObject* parent)
    : QUiLoader(parent)
    , _base(base)
{
}

QWidget* UiLoader::createWidget(const QString& class_name, QWidget* parent, const QString& name)
{
    // The form's root is the only widget built without a parent.
    if (!parent && _base && !_base_used) {
        // The base is handed out once; a later widget without a parent is created as usual.
        _base_used = true;
        return _base;
    }
    if (class_name == QLatin1String("TaveloCanvas")) {
        auto* canvas = new TaveloCanvas(5, 4, 100, parent);
        canvas->setObjectName(name);
        return canvas;
    }
    // Forms name the stock class, but get the type that TaveloDialog::entries_readable() searches
    // for. This path skips QUiLoader::createWidget(), so the object name is set by hand.
    if (class_name == QLatin1String("QDoubleSpinBox")) {
        auto* box = new DecimalSpinBox(parent);
        box->setObjectName(name);
        return box;
    }
    return QUiLoader::createWidget(class_name, parent, name);
}

bool UiLoader::load_into(QWidget* base, const QString& path)
{
    QFile file(path);
    if (const auto refused = open_regular_file(file)) {
        logger::error(QStringLiteral("Failed to open form '%1': %2").arg(path, *refused));
        return false;
    }
    UiLoader loader(base);
    // Relative paths inside the form are resolved from the form's own folder.
    loader.setWorkingDirectory(QFileInfo(path).dir());
    QWidget* root = loader.load(&file);
    if (!root) {
        logger::error(QStringLiteral("Failed to load form '%1': %2").arg(path, loader.errorString()));
        return false;
    }
    // The form's position is where the designer drew it, not a place on the
    // screen: left marked as moved, the window would open in the corner.
    if (root->isWindow())
        root->setAttribute(Qt::WA_Moved, false);
    return true;
}

namespace {

// An empty folder counts as none set, so setting one goes back to the installation's.
QString& forms_dir_override()
{
    static QString dir;
    return dir;
}

}

QString UiLoader::forms_dir()
{
    const QString& dir = forms_dir_override();
    return dir.isEmpty() ? QDir(install_dir()).filePath(QStringLiteral("ui")) : dir;
}

void UiLoader::set_forms_dir(const QString& dir) { forms_dir_override() = dir; }

QString UiLoader::form_path(const QString& name) { return QDir(forms_dir()).filePath(name + QStringLiteral(".ui")); }

QString UiLoader::widget_form_path(const QString& name)
{
    return QDir(forms_dir()).filePath(QStringLiteral("Widgets/") + name + QStringLiteral(".ui"));
}

QString UiLoader::icon_path(const QString& file)
{
    return QDir(forms_dir()).filePath(QStringLiteral("ressources/") + file);
}
