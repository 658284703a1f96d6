/*
 * Checks the word tables, the choice of a catalogue file from language setting and locale, and the
 * French catalogue's structure and coverage. The texts to be covered are gathered by scanning the
 * source tree's code and forms, so a new literal is included without a change here; the word
 * tables add theirs. The last test installs translators for the whole application and removes them
 * before it compares. Both the source tree and an installation must be present.
 */
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/Translator.h"
#include "gui/framework/UiLoader.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QString install = QStringLiteral(TAVELO_DIST "/tavelo");

// Context and source text together are the key of a message in a Qt catalogue; the same text in
// another context is another message.
struct Text {
    QString context;
    QString source;
};

// The literal texts the code translates, read from the sources.
QVector<Text> code_texts()
{
    // Matches only calls whose two arguments are plain string literals and that close right after
    // the second. Arguments passed as variables and literals with an escaped quote are not picked
    // up, while a line break between the arguments is allowed.
    static const QRegularExpression translate(QStringLiteral("translate\\(\"([^\"]+)\",\\s*\"([^\"]+)\"\\)"));
    static const QRegularExpression toolbar(QStringLiteral("tr_toolbar\\(\"([^\"]+)\"\\)"));
    QVector<Text> texts;
    for (const char* layer : { "/src/core", "/src/gui" }) {
        QDirIterator it(QStringLiteral(TAVELO_SOURCE) + QLatin1String(layer), { QStringLiteral("*.cpp") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString code = QString::fromUtf8(file.readAll());
            for (auto m = translate.globalMatch(code); m.hasNext();) {
                const auto match = m.next();
                texts << Text { match.captured(1), match.captured(2) };
            }
            // These calls carry the text alone, so the context is filled in here.
            for (auto m = toolbar.globalMatch(code); m.hasNext();)
                texts << Text { QStringLiteral("Toolbar"), m.next().captured(1) };
        }
    }
    return texts;
}

// The translatable strings of the forms, in the context of their form class.
QVector<Text> form_texts()
{
    QVector<Text> texts;
    QDirIterator it(QStringLiteral(TAVELO_SOURCE "/data/ui"), { QStringLiteral("*.ui") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        QString context;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Only the first class element names the form; later ones belong to its custom widgets
            // and must not replace the context.
            if (xml.name() == QLatin1String("class") && context.isEmpty())
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("string")
                && xml.attributes().value(QLatin1String("notr")) != QLatin1String("true")) {
                // Strings marked notr are left out because Qt does not translate them, and an
                // empty text has no translation to look for.
                const QString text = xml.readElementText();
                if (!text.isEmpty())
                    texts << Text { context, text };
            }
        }
    }
    return texts;
}

TEST(Translate, TablesHoldTheirWords)
{
    const MainTranslate trad;
    EXPECT_EQ(trad[QStringLiteral("tavelo")], QStringLiteral("Tavelo2"));
    EXPECT_EQ(trad[QStringLiteral("cross_section")], QStringLiteral("Cross-section"));
    EXPECT_EQ(trad[QStringLiteral("unit_discharge")], QStringLiteral("Discharge (m³/s)"));
    EXPECT_EQ(trad[QStringLiteral("active_window")], QStringLiteral("Activate this window"));
    // An unknown key must be told apart from a text, so its result tests false; an unknown table
    // below gives a null pointer.
    EXPECT_FALSE(trad[QStringLiteral("no_such_key")]);
    ASSERT_NE(trad.get_dict(QStringLiteral("global")), nullptr);
    // The order of the keys counts too: tavelo has to come first.
    EXPECT_EQ(trad.get_dict(QStringLiteral("global"))->keys().first(), QStringLiteral("tavelo"));
    EXPECT_EQ(trad.get_dict(QStringLiteral("table_headers")), nullptr);
}

TEST(Translate, LanguageChoice)
{
    const QString qm = install + QStringLiteral("/lang/fr.qm");
    const struct {
        const char* lang;
        const char* locale;
        bool french;
    } cases[] = {
        { "", "fr_CA", true },
        { "", "fr_FR", true },
        { "", "en_GB", false },
        { "", "C", false },
        { "fr", "en_GB", true },
        { "en", "fr_CA", false },
        { "de", "fr_CA", false },
    };
    // An empty setting leaves the choice to the locale, so fr_CA finds the French file and en_GB
    // none. A given language beats the locale: en and de under fr_CA both give no file instead of
    // falling back to French.
    for (const auto& c : cases) {
        const auto file
            = translation_file(QString::fromLatin1(c.lang), QLocale(QString::fromLatin1(c.locale)), install);
        EXPECT_EQ(file.has_value(), c.french) << c.lang << " " << c.locale;
        if (file) {
            EXPECT_EQ(*file, qm);
        }
    }
}

// Merged catalogues must stay one context a name: a second name inside a
// context quietly moves the messages after it.
TEST(Translate, FrenchCatalogueHasOneNamePerContext)
{
    QFile file(QStringLiteral(TAVELO_SOURCE "/data/lang/fr.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList seen;
    // Restarts at each context element and is raised before the comparison, so the first name
    // gives 1 and a second one in the same context 2. The list of seen names catches the other
    // case, one name used by two contexts.
    int names_in_context = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("context"))
            names_in_context = 0;
        else if (xml.isStartElement() && xml.name() == QLatin1String("name")) {
            const QString name = xml.readElementText();
            EXPECT_EQ(++names_in_context, 1) << "a second name in a context: " << name.toStdString();
            EXPECT_FALSE(seen.contains(name)) << "context twice: " << name.toStdString();
            seen << name;
        }
    }
    // The loop also ends at malformed XML, so without this check a broken file would pass on the
    // part read so far.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

TEST(Translate, FrenchCatalogueCoversEveryText)
{
    // Loaded but not installed: the catalogue is asked directly and the application's language
    // stays as it is.
    QTranslator french;
    ASSERT_TRUE(french.load(install + QStringLiteral("/lang/fr.qm")));
    QVector<Text> texts = code_texts() + form_texts();
    const MainTranslate tables;
    // The texts are decoded as UTF-8 since they hold characters such as the ³ in m³/s.
    for (const TaveloTranslate::Source& s : tables.sources())
        texts << Text { QString::fromLatin1(s.context), QString::fromUtf8(s.text) };
    // A lower bound, because a scan that gathered little would otherwise pass for having little to
    // check.
    ASSERT_GT(texts.size(), 40);
    // translate returns an empty string for a message the catalogue lacks, so each failure names a
    // missing entry by context and text.
    for (const Text& t : texts)
        EXPECT_FALSE(french.translate(t.context.toUtf8().constData(), t.source.toUtf8().constData()).isEmpty())
            << t.context.toStdString() << ": " << t.source.toStdString();
}

TEST(Translate, InstalledCataloguesTranslateOursAndQtsOwnDialogs)
{
    // The explicit fr has to win over the English locale; with no setting, that locale asks for no
    // Qt catalogue.
    const auto qt_file = qt_translation_file(QStringLiteral("fr"), QLocale(QStringLiteral("en_GB")));
    ASSERT_TRUE(qt_file.has_value());
    EXPECT_TRUE(QFileInfo::exists(*qt_file)) << qt_file->toStdString();
    EXPECT_FALSE(qt_translation_file(QString(), QLocale(QStringLiteral("en_GB"))).has_value());

    const QList<QTranslator*> translators
        = install_translator(*QCoreApplication::instance(), QStringLiteral("fr"), install);
    // One translator for our catalogue and one for Qt's own.
    ASSERT_EQ(translators.size(), 2);
    // Table and dialogs have to be made after the installation, as they take their words while
    // being built.
    const MainTranslate trad;
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Copied out now, since removing a translator sends a language change that may alter the texts
    // of living widgets.
    const QString save = box.button(QMessageBox::Save)->text();
    const QString cancel = box.button(QMessageBox::Cancel)->text();
    const QString discard = box.button(QMessageBox::Discard)->text();
    QFileDialog dialog;
    // A native dialog would show the system's labels, which the catalogues do not reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList labels { dialog.labelText(QFileDialog::FileName), dialog.labelText(QFileDialog::Accept),
        dialog.labelText(QFileDialog::Reject) };
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(trad[QStringLiteral("name")], QStringLiteral("Nom"));
    EXPECT_EQ(trad[QStringLiteral("unit_kp")], QStringLiteral("PK (m)"));
    // The table made earlier still answers in French because it keeps the words it was built with;
    // a new one is back to English.
    EXPECT_EQ(MainTranslate()[QStringLiteral("name")], QStringLiteral("Name"));
    EXPECT_EQ(save, QStringLiteral("Enregistrer"));
    EXPECT_EQ(cancel, QStringLiteral("Annuler"));
    // Our words win where both catalogues name a button.
    EXPECT_EQ(discard, QStringLiteral("Ne pas enregistrer"));
    EXPECT_EQ(labels,
        (QStringList { QStringLiteral("&Nom de fichier :"), QStringLiteral("&Ouvrir"), QStringLiteral("Annuler") }));
}

}
