/*
 * Checks the icons of the installed forms from two sides. One test loads the forms that have a
 * toolbar and asks the live actions for their icons, under a theme name chosen to match no
 * installed theme. The other stays with the files: it compares the icon entries in the forms' XML
 * with the SVG drawings in the icon folder, in both directions. Both rely on read_form, the first
 * for the top-level class and the toolbar flag, the second for the list of icons.
 */
#include "InstalledForms.h"
#include "gui/framework/UiLoader.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QSvgRenderer>
#include <QToolBar>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One "iconset" element of a form. The action is the last one opened before it, the theme is empty
// if the attribute is missing, and the file is the path as written in the form, or empty without a
// "normaloff" child.
struct IconSet {
    QString action;
    QString theme;
    QString file;
};

struct FormIcons {
    QString root; // the class of the top-level widget
    bool toolbar = false;
    QVector<IconSet> icons;
};

// What a form says of its icons, read as the file is, not as the loader
// turns it into widgets.
FormIcons read_form(const QString& path)
{
    FormIcons form;
    QFile file(path);
    // An unreadable file gives an empty result: no class, no toolbar and no icons.
    if (!file.open(QIODevice::ReadOnly))
        return form;
    QXmlStreamReader xml(&file);
    QString action;
    // Walks through start elements at any depth in document order. A parse error also ends the
    // loop, leaving what was read up to there.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("widget")) {
            const QString cls = attributes.value(QLatin1String("class")).toString();
            // A parent opens before its children, so the first widget met is the top-level one.
            if (form.root.isEmpty())
                form.root = cls;
            form.toolbar |= cls == QLatin1String("QToolBar");
        } else if (xml.name() == QLatin1String("action")) {
            // Remembered until the next action opens, because the icon set is a separate element
            // nested further in.
            action = attributes.value(QLatin1String("name")).toString();
        } else if (xml.name() == QLatin1String("iconset")) {
            IconSet icon { action, attributes.value(QLatin1String("theme")).toString(), QString() };
            // Visits the direct children of the icon set and stops at its end tag. Other children
            // must be skipped whole, or the loop would end inside the first of them.
            while (xml.readNextStartElement())
                if (xml.name() == QLatin1String("normaloff"))
                    icon.file = xml.readElementText();
                else
                    xml.skipCurrentElement();
            form.icons << icon;
        }
    }
    return form;
}

// On a desktop whose icon theme lacks a name, our drawing stands in for it.
struct ToolbarIcons : ::testing::Test {
    // Read when the fixture is constructed, before SetUp replaces the name, so TearDown can put
    // back the one that was in force.
    QString theme = QIcon::themeName();
    void SetUp() override { QIcon::setThemeName(QStringLiteral("tavelo-test-no-such-theme")); }
    void TearDown() override { QIcon::setThemeName(theme); }
};

TEST_F(ToolbarIcons, EveryToolbarActionOfEveryFormShowsAnIcon)
{
    const QMap<QString, QString> forms = installed_forms();
    ASSERT_FALSE(forms.isEmpty());
    int toolbars = 0;
    int actions = 0;
    for (auto it = forms.constBegin(); it != forms.constEnd(); ++it) {
        const FormIcons form = read_form(it.value());
        if (!form.toolbar)
            continue;
        SCOPED_TRACE(it.key().toStdString());
        std::unique_ptr<QWidget> base = base_for(form.root);
        ASSERT_TRUE(UiLoader::load_into(base.get(), it.value()));
        for (QToolBar* bar : base->findChildren<QToolBar*>()) {
            ++toolbars;
            EXPECT_NE(bar->toolButtonStyle(), Qt::ToolButtonTextOnly) << "the icons would not show";
            for (QAction* action : bar->actions()) {
                // Separators are actions as well, but carry no icon.
                if (action->isSeparator())
                    continue;
                ++actions;
                const QIcon icon = action->icon();
                EXPECT_FALSE(icon.isNull()) << action->objectName().toStdString();
                // An icon can be non-null and still have nothing to paint, for example when its
                // file is missing, so a pixmap is requested too.
                EXPECT_FALSE(icon.pixmap(24, 24).isNull()) << action->objectName().toStdString() << ": nothing drawn";
            }
        }
    }
    // Lower bounds, so that the test cannot pass by finding hardly any toolbars or actions to
    // check.
    EXPECT_GE(toolbars, 20);
    EXPECT_GE(actions, 80);
}

// One mechanism: every icon names a theme icon and, as its fallback, our
// drawing of the same name, a plain 24 x 24 SVG that parses.
TEST(IconFiles, EveryIconOfTheFormsIsAThemeNameWithOurDrawingOfThatName)
{
    const QMap<QString, QString> forms = installed_forms();
    QStringList used;
    for (auto it = forms.constBegin(); it != forms.constEnd(); ++it) {
        // Icon paths in a form are relative to the folder of that form, which may be a subfolder,
        // so they are resolved from there.
        const QDir dir = QFileInfo(it.value()).dir();
        for (const IconSet& icon : read_form(it.value()).icons) {
            SCOPED_TRACE(it.key().toStdString() + " " + icon.action.toStdString());
            EXPECT_FALSE(icon.theme.isEmpty());
            EXPECT_EQ(QFileInfo(icon.file).fileName(), icon.theme + QStringLiteral(".svg"));
            EXPECT_TRUE(QFileInfo(dir.filePath(icon.file)).isFile()) << icon.file.toStdString();
            // Kept without the folder, to match the bare names that entryList returns below. A
            // drawing used twice is entered twice, and the count below includes both.
            used << QFileInfo(icon.file).fileName();
        }
    }
    EXPECT_GE(used.size(), 100);

    const QDir icons(UiLoader::icon_path(QStringLiteral("icons")));
    const QStringList files = icons.entryList({ QStringLiteral("*.svg") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << icons.path().toStdString();
    // The reverse direction: a drawing in the folder that no form refers to fails, so a new SVG
    // has to come with a form that uses it.
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QSvgRenderer svg(icons.filePath(file));
        EXPECT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 24, 24));
        EXPECT_TRUE(used.contains(file)) << "drawn for no action";
    }
}

}
