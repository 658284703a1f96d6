/*
 * Checks AWidget's access to child widgets by object name, and the modal file and message boxes of
 * WindowToolKit. For the first part, the fixture writes the form to a temporary .ui file and loads
 * it into an empty widget before each test, so the names in the XML and in the test bodies have to
 * agree. The modal tests work the other way round: a zero-delay timer is armed first, the blocking
 * call follows, and the timer then finds the box as the active modal widget and answers it from
 * inside the call's event loop.
 */
#include "gui/framework/AWidget.h"
#include "gui/framework/UiLoader.h"
#include "gui/framework/WindowToolKit.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One widget of each kind the getters and setters know.
const char* const form = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Access</class>
 <widget class="QWidget" name="Access">
  <layout class="QVBoxLayout" name="layout">
   <item><widget class="QLabel" name="label_a"/></item>
   <item><widget class="QLineEdit" name="lineEdit_a"/></item>
   <item><widget class="QTextEdit" name="textEdit_a"/></item>
   <item><widget class="QPlainTextEdit" name="plainTextEdit_a"/></item>
   <item><widget class="QCheckBox" name="checkBox_a"/></item>
   <item><widget class="QTimeEdit" name="timeEdit_a"/></item>
   <item><widget class="QSpinBox" name="spinBox_a"><property name="maximum"><number>1000</number></property></widget></item>
   <item><widget class="QDoubleSpinBox" name="doubleSpinBox_a"><property name="decimals"><number>3</number></property></widget></item>
   <item><widget class="QPushButton" name="pushButton_a"><property name="checkable"><bool>true</bool></property></widget></item>
   <item><widget class="QRadioButton" name="radioButton_a"/></item>
   <item><widget class="QComboBox" name="comboBox_a"/></item>
   <item><widget class="QDateTimeEdit" name="dateTimeEdit_a"/></item>
   <item><widget class="QLineEdit" name="pushButton_misnamed"/></item>
  </layout>
  <action name="action_a"><property name="checkable"><bool>true</bool></property></action>
 </widget>
</ui>
)";

class WidgetAccess : public ::testing::Test {
protected:
    // Holds the .ui file for one test; QTemporaryDir deletes the directory when the fixture is
    // destroyed.
    QTemporaryDir dir;
    AWidget widget { QString() };

    void SetUp() override
    {
        QFile file(dir.filePath(QStringLiteral("access.ui")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(form);
        // Closing flushes the buffered text to disk. The loader gets a path, not this QFile, and
        // could otherwise read a short form.
        file.close();
        // A fatal failure in SetUp() makes gtest skip the test body, so no test runs on a
        // half-built form.
        ASSERT_TRUE(UiLoader::load_into(&widget, file.fileName()));
    }
};

TEST_F(WidgetAccess, GettersReadWhatSettersWrote)
{
    widget.set_label_text(QStringLiteral("label_a"), QStringLiteral("L"));
    EXPECT_EQ(widget.get_label_text(QStringLiteral("label_a")), QStringLiteral("L"));
    widget.set_line_edit_text(QStringLiteral("lineEdit_a"), QStringLiteral("text"));
    EXPECT_EQ(widget.get_line_edit_text(QStringLiteral("lineEdit_a")), QStringLiteral("text"));
    widget.set_text_edit_text(QStringLiteral("textEdit_a"), QStringLiteral("**bold**"));
    // trimmed() tolerates white space around the text read back, so the check is on the word and
    // its asterisks alone.
    EXPECT_EQ(widget.get_text_edit_text(QStringLiteral("textEdit_a")).trimmed(), QStringLiteral("**bold**"));
    widget.set_plaintext_edit_text(QStringLiteral("plainTextEdit_a"), QStringLiteral("a\nb"));
    EXPECT_EQ(widget.get_plaintext_edit_text(QStringLiteral("plainTextEdit_a")), QStringLiteral("a\nb"));
    widget.set_check_box(QStringLiteral("checkBox_a"), true);
    EXPECT_TRUE(widget.get_check_box(QStringLiteral("checkBox_a")));
    widget.set_time_edit(QStringLiteral("timeEdit_a"), QStringLiteral("07:08:09"));
    EXPECT_EQ(widget.get_time_edit(QStringLiteral("timeEdit_a")), QStringLiteral("07:08:09"));
    widget.set_spin_box(QStringLiteral("spinBox_a"), 42);
    EXPECT_EQ(widget.get_spin_box(QStringLiteral("spinBox_a")), 42);
    // 2.125 needs the three decimals set in the form; with the two a QDoubleSpinBox has by default
    // it would be rounded. It is also exact in binary, so a plain equality check is enough.
    widget.set_double_spin_box(QStringLiteral("doubleSpinBox_a"), 2.125);
    EXPECT_EQ(widget.get_double_spin_box(QStringLiteral("doubleSpinBox_a")), 2.125);
    // The form makes both action_a and pushButton_a checkable, which Qt requires before either can
    // hold a checked state.
    widget.set_action_checkable(QStringLiteral("action_a"), true);
    EXPECT_TRUE(widget.get_action_checkable(QStringLiteral("action_a")));
    widget.set_push_button_checkable(QStringLiteral("pushButton_a"), true);
    EXPECT_TRUE(widget.get_push_button_checkable(QStringLiteral("pushButton_a")));
    widget.set_radio_button(QStringLiteral("radioButton_a"), true);
    EXPECT_TRUE(widget.get_radio_button(QStringLiteral("radioButton_a")));
    widget.combobox_add_item(QStringLiteral("comboBox_a"), QStringLiteral("one"));
    widget.combobox_add_items(QStringLiteral("comboBox_a"), { QStringLiteral("two"), QStringLiteral("three") });
    // The items have to be there first: a combo box that is not editable can show just the texts
    // of its items.
    widget.set_combobox_text(QStringLiteral("comboBox_a"), QStringLiteral("three"));
    EXPECT_EQ(widget.get_combobox_text(QStringLiteral("comboBox_a")), QStringLiteral("three"));
    // The 750 ms are there to be dropped: 12:30:15.750 goes in and 12:30:15 is expected back.
    const QDateTime when(QDate(2024, 7, 14), QTime(12, 30, 15, 750));
    widget.set_datetime_edit(QStringLiteral("dateTimeEdit_a"), when);
    EXPECT_EQ(
        widget.get_datetime_edit(QStringLiteral("dateTimeEdit_a")), QDateTime(QDate(2024, 7, 14), QTime(12, 30, 15)));
}

TEST_F(WidgetAccess, KindComesFromTheName)
{
    // qobject_cast gives null both for a null pointer and for an object of another class, so one
    // check covers "found" and "of the right kind".
    EXPECT_NE(qobject_cast<QAction*>(widget.find(QStringLiteral("action_a"))), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(widget.find(QStringLiteral("lineEdit_a"))), nullptr);
    EXPECT_NE(qobject_cast<QPushButton*>(widget.find(QStringLiteral("pushButton_a"))), nullptr);
    // A line edit named like a push button is not a push button.
    EXPECT_EQ(widget.find(QStringLiteral("pushButton_misnamed")), nullptr);
    EXPECT_NE(widget.find(QStringLiteral("checkBox_a")), nullptr);
    EXPECT_EQ(widget.find(QStringLiteral("no_such_widget")), nullptr);
    // Missing widgets read as empty values and take no writes.
    widget.set_line_edit_text(QStringLiteral("lineEdit_missing"), QStringLiteral("x"));
    EXPECT_EQ(widget.get_line_edit_text(QStringLiteral("lineEdit_missing")), QString());
    EXPECT_EQ(widget.get_spin_box(QStringLiteral("spinBox_missing")), 0);
}

TEST(FileDialog, AcceptCallsTheCallbackAndCancelDoesNot)
{
    QTemporaryDir dir;
    // An empty file will do, as only its path is used. It has to exist, because a dialog asking
    // for existing files does not accept a missing one.
    QFile file(dir.filePath(QStringLiteral("study.tavelo")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Arms one answer for the next dialog. accept is copied because the parameter is gone by the
    // time the timer fires; file is taken by reference and outlives both dialogs.
    auto answer = [&](bool accept) {
        QTimer::singleShot(0, [&, accept] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (accept) {
                dialog->selectFile(file.fileName());
                // accept() is protected in QFileDialog, so it is invoked by name through the slot
                // QDialog declares. The call is virtual and still runs the QFileDialog version.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
    };
    int calls = 0;
    const auto callback = [&](const QStringList& paths) {
        ++calls;
        return QVariant(paths.value(0));
    };
    // This must come before file_dialog(), which does not return until the dialog is answered.
    answer(true);
    EXPECT_EQ(WindowToolKit::file_dialog(nullptr, callback, true, dir.path()), QVariant(file.fileName()));
    answer(false);
    EXPECT_FALSE(WindowToolKit::file_dialog(nullptr, callback, true, dir.path()));
    // One call over both runs: the accepted dialog made it and the cancelled one added none.
    EXPECT_EQ(calls, 1);
}

TEST(MessageBox, WarnsWithTheDefaultTitle)
{
    QString title, text, informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box is there only while message_box() runs, so its texts and icon are copied into locals
    // and checked after the call.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        informative = box->informativeText();
        icon = box->icon();
        // Closing the box ends its event loop; without this message_box() would wait for a user.
        box->close();
    });
    WindowToolKit::message_box(nullptr, QStringLiteral("Short"), QStringLiteral("Details"));
    EXPECT_EQ(title, QStringLiteral("Warning"));
    EXPECT_EQ(text, QStringLiteral("Short"));
    EXPECT_EQ(informative, QStringLiteral("Details"));
    EXPECT_EQ(icon, QMessageBox::Warning);
}

}
