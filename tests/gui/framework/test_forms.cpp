/*
 * Loads forms through UiLoader and checks what comes out of them. The catalogue test reads each
 * installed form's top-level class from the XML, loads the form into a base widget of that kind,
 * and keeps the results in a map in which the names of form_catalogue() are then looked up. The
 * remaining tests cover a main window built from its form, a path with no file behind it, and a
 * form written on the spot that holds a custom widget.
 */
#include "gui/framework/DummyWindow.h"
#include "gui/framework/FormObject.h"
#include "InstalledForms.h"
#include "gui/framework/UiLoader.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "support/QtPrinters.h"

#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The class of a form's top-level widget.
QString root_class(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty string as a form without a widget; the
    // caller asserts on it.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        // Going on without skipping makes the next read descend into the children of "ui".
        if (xml.name() == QLatin1String("ui"))
            continue;
        if (xml.name() == QLatin1String("widget"))
            return xml.attributes().value(QLatin1String("class")).toString();
        // Skipping the whole element leads to its next sibling. Without it the next read would
        // meet the end tag of, say, "class", return false and end the loop before the widget.
        xml.skipCurrentElement();
    }
    return QString();
}

TEST(Forms, EveryFormLoadsAndHoldsEveryNameTheCodeLooksUp)
{
    const QMap<QString, QString> forms = installed_forms();
    ASSERT_FALSE(forms.isEmpty()) << UiLoader::forms_dir().toStdString();
    EXPECT_EQ(QFile(QStringLiteral(TAVELO_SOURCE "/data/ui/dummy.ui")).size(),
        QFile(forms.value(QStringLiteral("dummy"))).size())
        << "the installed forms are not the source's";

    // The loaded widgets must outlive the first loop, because the catalogue is checked against
    // them afterwards. The pointers are shared since QMap needs values it can copy.
    QMap<QString, std::shared_ptr<QWidget>> loaded;
    for (auto it = forms.constBegin(); it != forms.constEnd(); ++it) {
        const QString cls = root_class(it.value());
        ASSERT_FALSE(cls.isEmpty()) << it.key().toStdString();
        std::shared_ptr<QWidget> base = base_for(cls);
        EXPECT_TRUE(UiLoader::load_into(base.get(), it.value())) << it.key().toStdString();
        loaded.insert(it.key(), base);
    }

    for (const FormTable& table : form_catalogue()) {
        ASSERT_TRUE(loaded.contains(table.form)) << "no form " << table.form.toStdString();
        const QWidget* base = loaded.value(table.form).get();
        for (const FormObject& object : table.objects) {
            // The search is by name alone, at any depth; the kind is tested separately, so a
            // subclass of the catalogued class passes too.
            const QObject* found = base->findChild<QObject*>(object.name);
            EXPECT_TRUE(found && found->metaObject()->inherits(object.kind))
                << table.form.toStdString() << ": no " << object.kind->className() << " named "
                << object.name.toStdString();
        }
    }
}

TEST(Forms, MainWindowFormPartsBecomeTheWindowsOwn)
{
    auto* window = new DummyWindow();
    EXPECT_EQ(window->objectName(), QStringLiteral("DummyWindow"));
    ASSERT_NE(window->centralWidget(), nullptr);
    EXPECT_EQ(window->centralWidget()->objectName(), QStringLiteral("centralwidget"));
    // QMainWindow makes an empty menu bar or status bar when asked for one it lacks, so a non-null
    // result would prove nothing; the object names show that the form's own were taken.
    EXPECT_EQ(window->menuBar()->objectName(), QStringLiteral("menubar"));
    EXPECT_EQ(window->statusBar()->objectName(), QStringLiteral("statusbar"));
    // Two null results would also compare equal, which the next check rules out.
    EXPECT_EQ(window->find(QStringLiteral("label_message")), window->find<QLabel>(QStringLiteral("label_message")));
    EXPECT_NE(window->find<QLabel>(QStringLiteral("label_message")), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tavelo Dummy Window"));
    delete window;
}

TEST(Forms, MissingFormIsRefused)
{
    QWidget base;
    EXPECT_FALSE(UiLoader::load_into(&base, UiLoader::form_path(QStringLiteral("no-such-form"))));
}

TEST(Forms, OurOwnWidgetsMayAppearInForms)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("plot.ui")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Plot</class>
 <widget class="QWidget" name="Plot">
  <layout class="QVBoxLayout" name="layout">
   <item><widget class="TaveloCanvas" name="canvas_section"/></item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget><class>TaveloCanvas</class><extends>QWidget</extends><header>TaveloCanvas.h</header></customwidget>
 </customwidgets>
</ui>
)");
    // Closing flushes the buffered text, so that the loader, which opens the file by name, reads
    // all of it.
    file.close();
    QWidget base;
    ASSERT_TRUE(UiLoader::load_into(&base, file.fileName()));
    auto* canvas = base.findChild<TaveloCanvas*>(QStringLiteral("canvas_section"));
    ASSERT_NE(canvas, nullptr);
    // The form's top-level widget adds no layer of its own: its contents sit directly in the base.
    EXPECT_EQ(canvas->parentWidget(), &base);
}

}
