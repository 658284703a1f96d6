/*
 * Sets up a study with one reach and a geometry editor on it, for tests that work on the
 * cross-section table. A test fills the reach first, calls open(), and then selects rows and
 * triggers actions by name. Results show in the order of the profiles, in the flags collected by
 * the hub and in the alerts recorded in place of message boxes. st_text() supplies matching
 * content for import files.
 */
#pragma once

#include "core/meshing/MeshingFixtures.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/tools/Exceptions.h"
#include "gui/framework/UpdateHub.h"
#include "gui/geometry/GeometryReachTableModel.h"
#include "gui/geometry/GeometryWindow.h"
#include "gui/mainwindow/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// The owner of the window under test: it collects the flags the window
// sends up.
class FlagHub : public QWidget, public UpdateHub {
public:
    // Kept as plain numbers, so a combined update stays one entry with several bits set.
    void _propagate_update(Modules key) override { flags << key.value(); }
    QVector<unsigned> flags;
};

// A study of one reach and its geometry editor; the boxes the window would
// show are recorded instead.
struct GeometryWindowTest : ::testing::Test {
    QTemporaryDir dir;
    // Built in a lambda because init_default() has to run before the next members ask the river
    // for its current reach.
    std::unique_ptr<Study> study = [] {
        auto s = Study::new_(QStringLiteral("geo"), QString());
        s->river()->init_default();
        return s;
    }();
    RiverReachPtr river_reach = study->river()->current_reach();
    ReachPtr reach = river_reach->reach();
    FlagHub hub;
    // Turns null if the window gets deleted during a test, which makes the delete in TearDown()
    // harmless.
    QPointer<GeometryWindow> window;
    QStringList alerts;

    void SetUp() override
    {
        ExeceptionWithMessageBox::set_alert_handler(
            [this](const ExeceptionWithMessageBox& e) { alerts << e.header() + QStringLiteral(": ") + e.message(); });
    }
    void TearDown() override
    {
        delete window.data();
        // The handler captured this fixture, so it must not stay installed after the test.
        ExeceptionWithMessageBox::set_alert_handler(nullptr);
    }

    // Cross-sections named after their KP, each a trapezoid with the banks
    // named.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            reach->insert_profile(reach->number_profiles(), trapezoid(QStringLiteral("s%1").arg(i), 100.0 * i));
    }
    ProfileXYZPtr trapezoid(const QString& name, double kp) const
    {
        // Banks at height 10 slope down to a flat bed at 0 between 5 and 15, and the KP is also
        // the y of all four points.
        auto p
            = section({ { 0, kp, 10, "rg" }, { 5, kp, 0 }, { 15, kp, 0 }, { 20, kp, 10, "rd" } }, reach->status(), kp);
        p->set_name(name);
        return p;
    }

    // Left to the test, not done in SetUp(), so that the reach can be filled before the window
    // reads it.
    GeometryWindow& open()
    {
        window = new GeometryWindow(study.get(), nullptr, reach, &hub);
        window->set_mesher_executable(built_mesher);
        return *window;
    }

    GeometryReachTableModel& model() const { return *window->model(); }
    QTableView* table() const { return window->findChild<QTableView*>(QStringLiteral("tableView")); }
    void select(std::initializer_list<int> rows) const
    {
        table()->selectionModel()->clearSelection();
        for (int row : rows)
            table()->selectionModel()->select(
                model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void trigger(const char* action) const
    {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(action));
        // A failed ASSERT here leaves trigger() alone; the calling test goes on.
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    std::vector<ProfileXYZPtr> profiles() const { return reach->profiles(); }
    QStringList names() const
    {
        QStringList n;
        for (const ProfileXYZPtr& p : reach->profiles())
            n << p->name();
        return n;
    }
    QString write(const QString& name, const QByteArray& content) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        // The file closes as the function returns, so the caller finds the content on disk.
        return path;
    }
    int geometry_flags() const
    {
        // Counts updates equal to GEOMETRY alone; one combined with other flags is left out.
        return int(std::count(hub.flags.begin(), hub.flags.end(), unsigned(Modules::GEOMETRY)));
    }
};

// An ST file of `count` trapezoids named f0, f1... at KP 1000, 1100...
inline QByteArray st_text(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const QByteArray kp = QByteArray::number(1000 + 100 * i);
        // The header holds the index, the point count 4, the KP and the name: for i = 1, "1 0 0 4
        // 1100 f1". The 4 has to match the points written below.
        text += QByteArray::number(i) + " 0 0 4 " + kp + " f" + QByteArray::number(i) + "\n";
        text += "0 " + kp + " 10 rg\n5 " + kp + " 0\n15 " + kp + " 0\n20 " + kp + " 10 rd\n";
        text += "     999.9990     999.9990     999.9990\n";
    }
    return text;
}
