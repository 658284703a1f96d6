#pragma once

#include "core/config/Config.h"
#include "core/model/study/Study.h"
#include "gui/mainwindow/ApplicationWindow.h"
#include "support/QtPrinters.h"

#include <QMessageBox>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A configuration of its own in a temporary directory and the answers the
// user would give to the main window's questions.
struct MainWindowTest : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<Config> conf = Config::load(dir.filePath(QStringLiteral("config.sqlite3")));
    QString save_answer;
    QString open_answer;
    bool reopen_answer = true;
    int reopen_asked = 0;
    QString reopen_path;
    QMessageBox::StandardButton close_answer = QMessageBox::Cancel;
    QVector<bool> close_asked; // with_cancel of each question
    QString close_study_name; // the study the last quit question named
    QString save_proposed; // the file the last save dialog proposed

    MainWindowQuestions questions()
    {
        MainWindowQuestions q;
        q.reopen = [this](QWidget*, const QString& path) {
            ++reopen_asked;
            reopen_path = path;
            return reopen_answer;
        };
        q.open_file = [this](QWidget*, const QString&) { return open_answer; };
        q.save_file = [this](QWidget*, const QString& proposed) {
            save_proposed = proposed;
            return save_answer;
        };
        q.close = [this](QWidget*, const QString& study, bool with_cancel) {
            close_asked << with_cancel;
            close_study_name = study;
            return close_answer;
        };
        return q;
    }

    std::unique_ptr<ApplicationWindow> make_window()
    {
        return std::make_unique<ApplicationWindow>(conf.get(), questions());
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    static void trigger(QWidget& window, const char* action)
    {
        auto* a = window.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }

    // The text of the message box the action shows, which is accepted.
    static QString box_text_of(QWidget& window, const char* action)
    {
        QString text;
        when_modal([&text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            text = box ? box->text() : QStringLiteral("(not a message box)");
            modal->close();
        });
        trigger(window, action);
        return text;
    }

    // A study file with the default network, named as given.
    static void write_study(const QString& file, const QString& name)
    {
        auto study = Study::new_(name, QString());
        study->river()->init_default();
        study->set_filename(file);
        ASSERT_TRUE(study->save());
    }

    // Runs the event loop until the condition holds (or 10 s pass).
    static bool wait_until(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 10000)
            QTest::qWait(10);
        return condition();
    }

    // Answers the next modal dialog once it is open.
    static void when_modal(std::function<void(QWidget*)> answer)
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                timer->stop();
                timer->deleteLater();
                answer(modal);
            }
        });
        timer->start();
    }

    // Chooses a file in a file dialog and accepts it. The dialog keeps what
    // its name field shows once that field has the focus, which it gets
    // when the window is activated, sooner or later on a busy machine:
    // selectFile() would then leave the field empty, and accept() would
    // open the folder instead of closing. The field is filled directly.
    static void accept_file(QFileDialog* dialog, const QString& file)
    {
        const QFileInfo info(file);
        dialog->setDirectory(info.absolutePath());
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(info.fileName());
        else
            dialog->selectFile(file);
        QMetaObject::invokeMethod(dialog, "accept");
    }
};
