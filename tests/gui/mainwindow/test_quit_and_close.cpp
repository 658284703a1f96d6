/*
 * Checks what the main window does with a study's saved state and with its name. The first test
 * saves a study with results, opens it in a real window, walks through the results window and
 * expects the model to stay saved. The other two change a study and read what the window then asks
 * or proposes: the quit question in two languages, and the path offered by save as.
 */
#include "gui/results/ResultsFixture.h"

#include "core/config/Config.h"
#include "gui/mainwindow/ApplicationWindow.h"
#include "gui/mainwindow/MainWindowFixture.h"
#include "core/tools/FileNames.h"
#include "gui/results/ResultsWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTranslator>

namespace {

// A study saved with its results beside it, opened in the main window as
// the user would open it from the file menu.
struct QuitAndCloseTest : ResultsTest {
    // Declaration order matters: conf is loaded from a path inside home, and main is handed a raw
    // pointer to conf. Members are destroyed in reverse, so the window goes first, then the
    // configuration, then the directory.
    QTemporaryDir home;
    std::unique_ptr<Config> conf = Config::load(home.filePath(QStringLiteral("config.sqlite3")));
    std::unique_ptr<ApplicationWindow> main;
    QString proposed; // the folder and name the save dialog proposed

    void open_main(MainWindowQuestions q = {})
    {
        study->set_filename(path(QStringLiteral("flood.tavelo")));
        ASSERT_TRUE(study->save());
        // Replaces whatever reopen answer the caller passed in q.
        q.reopen = [](QWidget*, const QString&) { return false; };
        main = std::make_unique<ApplicationWindow>(conf.get(), q);
        ASSERT_TRUE(main->open_study(path(QStringLiteral("flood.tavelo"))));
    }
};

// Looking is not editing: reading the results and going through their
// times, reaches and sections leaves nothing to save.
TEST_F(QuitAndCloseTest, LookingAtResultsLeavesTheStudySaved)
{
    write_flood({ 0, 60, 120 });
    open_main();
    // The checks look at the model the window loaded, not at the fixture's study that wrote the
    // file.
    Study* opened = main->get_model();
    EXPECT_TRUE(opened->is_saved()) << "just opened";
    main->set_results(conf->solvers().front(), solver->results(*opened, dir.path(), nullptr, QStringLiteral("run")));
    main->open_last_results();
    const auto windows = main->findChildren<ResultsWindow*>();
    ASSERT_EQ(windows.size(), 1);
    ResultsWindow* w = windows.front();
    w->show();
    QTest::qWait(50);
    for (int t = w->time_slider()->maximum(); t >= 0; --t)
        w->time_slider()->setValue(t);
    auto* reaches = w->findChild<QTableView*>(QStringLiteral("tableView_reach"));
    reaches->selectionModel()->setCurrentIndex(
        reaches->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w->profile_slider()->setValue(w->profile_slider()->maximum());
    // The dispatch is run by hand so that notices raised by the steps above are handled before the
    // check; the same is done after the close.
    main->_do_propagate_update();
    QTest::qWait(50);
    EXPECT_TRUE(opened->is_saved());
    w->close();
    main->_do_propagate_update();
    EXPECT_TRUE(opened->is_saved()) << "after the results window closed";
}

// The quit question names the study, in the user's language.
TEST_F(MainWindowTest, TheQuitQuestionNamesTheStudy)
{
    const QString file = path(QStringLiteral("work.tavelo"));
    write_study(file, QStringLiteral("Upper valley"));
    const struct {
        const char* language; // none: English
        QString text;
    } cases[] = {
        { nullptr, QStringLiteral("Do you want to save the study “Upper valley” before quitting?") },
        { "fr", QStringLiteral("Voulez-vous enregistrer l'étude « Upper valley » avant de quitter ?") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "en");
        // Declared before the window and so destroyed after it. The English pass does not install
        // it, and removing it at the end of that pass does nothing.
        QTranslator french;
        if (c.language) {
            ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
            QCoreApplication::installTranslator(&french);
        }
        MainWindowQuestions q = questions();
        q.close = nullptr; // the box the user sees
        ApplicationWindow window(conf.get(), q);
        window.show();
        ASSERT_TRUE(window.open_study(file));
        window.get_model()->set_description(QStringLiteral("changed"));
        QString asked;
        // Must be arranged before close(), which does not return until the box is answered. Cancel
        // then makes close() return false.
        when_modal([&asked](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            asked = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        EXPECT_FALSE(window.close()) << "cancelled";
        EXPECT_EQ(asked, c.text);
        // Cancel left the study open and changed, so it is closed directly before the window goes
        // out of scope.
        window.close_model();
        QCoreApplication::removeTranslator(&french);
    }
}

// Save as proposes the study's name, made a file name, in the study's folder.
TEST_F(MainWindowTest, SaveAsProposesTheStudysName)
{
    const QString file = path(QStringLiteral("first.tavelo"));
    write_study(file, QStringLiteral("Upper valley"));
    auto window = make_window();
    ASSERT_TRUE(window->open_study(file));
    trigger(*window, "action_menu_save_as");
    EXPECT_EQ(save_proposed, path(QStringLiteral("Upper_valley.tavelo")));

    // Used as it stands, the slash would turn "a" into a folder of the proposed path, hence the
    // separate checks of folder and file name.
    window->get_model()->set_name(QStringLiteral("a/b: c"));
    trigger(*window, "action_menu_save_as");
    EXPECT_EQ(QFileInfo(save_proposed).absolutePath(), QFileInfo(file).absolutePath());
    EXPECT_EQ(QFileInfo(save_proposed).fileName(), safe_file_name(QStringLiteral("a/b: c"), 7) + QStringLiteral(".tavelo"));
    EXPECT_FALSE(QFileInfo(save_proposed).fileName().contains(QLatin1Char('/')));
}

}
