/*
 * Checks which address the user documentation entry opens, or which box it shows, for different
 * contents of a temporary documentation directory. The fixture points the application at that
 * directory, routes the file, http and https schemes to a recording object, and closes message
 * boxes from a timer while noting their text. The test rewrites the files for each case, triggers
 * the action and compares both records.
 */
#include "MainWindowFixture.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace {

// Stands in for the desktop's browser: the addresses it was asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // QDesktopServices finds this slot by the name "open" at run time, so renaming it would not
    // fail to compile.
    void open(const QUrl& url) { opened << url.toString(); }
};

struct HelpMenuTest : MainWindowTest {
    QTemporaryDir docs;
    Browser browser;
    // Every box shown, as "text\ninformative text", closed at once.
    QStringList boxes;
    QTimer box_closer;

    void SetUp() override
    {
        // A modal box runs its own event loop, in which this timer still fires. That is what lets
        // trigger() return.
        QObject::connect(&box_closer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text() + QLatin1Char('\n') + box->informativeText();
                box->close();
            }
        });
        box_closer.start(10);
        ApplicationWindow::set_doc_dir(docs.path());
        for (const char* scheme : { "file", "http", "https" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");
    }
    // The URL handlers and the documentation directory are global to the process, so they are
    // reset before the objects they refer to are destroyed.
    void TearDown() override
    {
        for (const char* scheme : { "file", "http", "https" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        ApplicationWindow::set_doc_dir(QString());
    }

    void write(const char* name, const QByteArray& text)
    {
        QFile file(docs.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

// The user-documentation entry: the online address when the installation
// names one, else the installed guide, else a box that names what is missing.
TEST_F(HelpMenuTest, UserDocumentationOpensTheOnlineAddressElseTheInstalledGuide)
{
    // An address file counts only if its first line holds text. That line is trimmed and the rest
    // ignored.
    const struct {
        const char* what;
        bool guide;
        QByteArray url_file; // none when empty
        QString opened; // empty: nothing opens
    } cases[] = {
        { "installed guide", true, {}, QUrl::fromLocalFile(docs.filePath(QStringLiteral("index.html"))).toString() },
        { "empty address file", true, "\n", QUrl::fromLocalFile(docs.filePath(QStringLiteral("index.html"))).toString() },
        { "online address wins", true, "  https://example.org/tavelo/guide/\nignored\n",
            QStringLiteral("https://example.org/tavelo/guide/") },
        { "nothing installed", false, {}, QString() },
    };
    auto window = make_window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One window serves all cases, so the files of the previous case must go first.
        QFile::remove(docs.filePath(QStringLiteral("index.html")));
        QFile::remove(docs.filePath(QStringLiteral("users-documentation.url")));
        if (c.guide)
            write("index.html", "<!DOCTYPE html><title>Guide</title>");
        if (!c.url_file.isEmpty())
            write("users-documentation.url", c.url_file);
        browser.opened.clear();
        boxes.clear();
        trigger(*window, "action_menu_tavelo_users_wiki");
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(browser.opened.isEmpty());
            EXPECT_EQ(boxes,
                QStringList { QStringLiteral("Document not found\n") + docs.filePath(QStringLiteral("index.html")) });
        } else {
            EXPECT_EQ(browser.opened, QStringList { c.opened });
            EXPECT_EQ(boxes, QStringList());
        }
    }
}

}

#include "test_help_menu.moc"
