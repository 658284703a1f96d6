/*
 * Drives the help entries and the F1 key against a temporary documentation directory and records
 * what would have been opened or shown. Addresses reach the test by one of two ways: the Browser
 * object registered with QDesktopServices, or an opener function that a test hands to
 * ApplicationWindow. Message boxes are read and closed by a timer, so that a modal box cannot
 * block the run. The directory, the URL handlers and the opener are shared by the whole process,
 * so they are reset after use.
 */
#include "MainWindowFixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QMessageBox>
#include <QUrl>

namespace {

// Stands in for the desktop's browser: the addresses it was asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // QDesktopServices calls the handler by its method name through the meta-object, so this must
    // stay a slot that takes one QUrl.
    void open(const QUrl& url) { opened << url.toString(); }
};

struct HelpMenuTest : MainWindowTest {
    QTemporaryDir docs;
    Browser browser;
    // Every box shown, as "text\ninformative text", closed at once.
    QStringList boxes;
    // Fires inside the nested event loop of a modal box too, which is what lets a test go on after
    // a call that waits for the box.
    QTimer box_closer;

    void SetUp() override
    {
        QObject::connect(&box_closer, &QTimer::timeout, [this] {
            // Modal widgets other than message boxes are left open and are not recorded.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text() + QLatin1Char('\n') + box->informativeText();
                box->close();
            }
        });
        // The timer must run before a test triggers anything that can show a box.
        box_closer.start(10);
        ApplicationWindow::set_doc_dir(docs.path());
        for (const char* scheme : { "file", "http", "https" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");
    }
    void TearDown() override
    {
        // The handlers point at this fixture's browser, so they are removed before it is
        // destroyed.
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
    // An address file that holds just a line break counts as naming no address, and the guide
    // opens. In the third case the leading blanks are dropped and the second line is ignored, so
    // the first line alone is opened.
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
        // Both files are removed first, so that a case does not find what the one before it
        // installed.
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
            // Comparing the whole list also proves that exactly one box was shown, and that it
            // names the guide's full path.
            EXPECT_EQ(boxes,
                QStringList { QStringLiteral("Document not found\n") + docs.filePath(QStringLiteral("index.html")) });
        } else {
            EXPECT_EQ(browser.opened, QStringList { c.opened });
            EXPECT_EQ(boxes, QStringList());
        }
    }
}

// F1 opens the guide at the section of the window the user works in; a
// desktop without a browser gets a box naming the guide's file.
TEST_F(HelpMenuTest, F1OpensTheGuideAtTheActiveWindowsSection)
{
    write("index.html", "<!DOCTYPE html><title>Guide</title>");
    QStringList asked;
    bool browser_starts = true;
    // The opener takes the place of the desktop's browser, and its return value says whether a
    // browser started. It refers to this test's local variables, hence the reset at the end.
    ApplicationWindow::set_url_opener([&](const QUrl& url) {
        asked << url.toString();
        return browser_starts;
    });
    const QString file = path(QStringLiteral("work.tavelo"));
    write_study(file, QStringLiteral("work"));
    auto window = make_window();
    window->show();
    ASSERT_TRUE(window->open_study(file));
    const QString guide = QUrl::fromLocalFile(docs.filePath(QStringLiteral("index.html"))).toString();
    const struct {
        const char* action; // opens the window, none for the main window
        const char* anchor;
    } cases[] = {
        { nullptr, "start" },
        { "action_menu_edit_network", "network" },
        { "action_menu_boundary_conditions", "boundary-conditions" },
        { "action_menu_edit_hydraulic_structures", "hydraulic-structures" },
        { "action_menu_numerical_parameter", "solver-settings" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        if (c.action)
            trigger(*window, c.action);
        // The window just opened by the action is the last entry of the list; the case without an
        // action uses the main window.
        QWidget* active = c.action ? window->sub_win_list().last().second.data() : window.get();
        active->activateWindow();
        // The section depends on the active window, so the key is sent once the activation has
        // taken effect.
        ASSERT_TRUE(wait_until([active] { return QApplication::activeWindow() == active; }));
        asked.clear();
        QTest::keyClick(active, Qt::Key_F1);
        EXPECT_EQ(asked, QStringList { guide + QStringLiteral("#") + QString::fromLatin1(c.anchor) });
    }
    EXPECT_EQ(boxes, QStringList());
    // A string with more words than the section's name still leads to its section: "Geometry
    // cross-section" gives "geometry".
    EXPECT_EQ(ApplicationWindow::help_anchor(QStringLiteral("Geometry cross-section")), QStringLiteral("geometry"));
    EXPECT_EQ(ApplicationWindow::help_anchor(QStringLiteral("Results")), QStringLiteral("results"));

    // From here on the opener reports failure, which must lead to the box with the file's path.
    browser_starts = false;
    window->activateWindow();
    ASSERT_TRUE(wait_until([&] { return QApplication::activeWindow() == window.get(); }));
    trigger(*window, "action_menu_tavelo_users_wiki");
    // The box is recorded by the timer, so the check waits for it.
    ASSERT_TRUE(wait_until([this] { return !boxes.isEmpty(); }));
    EXPECT_EQ(boxes, QStringList { QStringLiteral("No web browser could be started\nOpen this document with your browser:\n")
                         + QDir::toNativeSeparators(docs.filePath(QStringLiteral("index.html"))) });
    ApplicationWindow::set_url_opener({});
}

// The developer documentation and the solver's manual are the Markdown files
// installed with the program and its solver, opened as pages.
TEST_F(HelpMenuTest, MarkdownDocumentsOpenAsPages)
{
    QStringList asked;
    ApplicationWindow::set_url_opener([&](const QUrl& url) {
        // The local path is kept instead of the address, because the page is read back from disk
        // below.
        asked << url.toLocalFile();
        return true;
    });
    auto window = make_window();
    const struct {
        QString source;
        const char* heading;
    } cases[] = {
        { QStringLiteral(TAVELO_DIST "/tavelo/doc/HACKING.md"), "Hacking on Tavelo" },
        { QStringLiteral(TAVELO_DIST "/orva8/README.md"), "the stand-in solver" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        ASSERT_TRUE(QFileInfo(c.source).isFile()) << "installed with the program";
        asked.clear();
        window->open_markdown(c.source);
        // The page must have been written by the time the opener is called, since it is read right
        // after.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.front().endsWith(QStringLiteral(".html")));
        QFile page(asked.front());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(QString::fromLatin1(c.heading))) << html.left(300).toStdString();
        // The heading's text alone would also be found in unconverted Markdown; the absence of
        // heading marks tells the two apart.
        EXPECT_FALSE(html.contains(QStringLiteral("## "))) << "the Markdown is rendered";
    }
    EXPECT_TRUE(ApplicationWindow::solver_manual_path().endsWith(QStringLiteral("/orva8/README.md")));
    // A missing source must not reach the opener at all and ends in a box instead.
    asked.clear();
    window->open_markdown(docs.filePath(QStringLiteral("missing.md")));
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_TRUE(wait_until([this] { return !boxes.isEmpty(); }));
    EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("Document not found\n"))) << boxes.front().toStdString();
    ApplicationWindow::set_url_opener({});
}

}

#include "test_help_menu.moc"
