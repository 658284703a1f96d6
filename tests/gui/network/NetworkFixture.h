/*
 * Builds a study, opens its network editor and turns scene positions into mouse events, so that a
 * test can draw and edit a network as a user would. Nodes and reaches are usually put in the river
 * first and open() then creates the window; the helpers that reach the canvas, the undo stack or
 * an action dereference that window and need open() before them. Presses, moves and releases all
 * pass through send(), which delivers them to the viewport, and the flags the editor sends back
 * collect in owner.
 */
#pragma once

#include "core/model/study/Study.h"
#include "gui/network/GraphItems.h"
#include "gui/network/GraphWidget.h"
#include "gui/network/NetworkTableModels.h"
#include "gui/network/NetworkWindow.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <memory>

// The owner of the editor, recording the change flags the editor sends up.
struct FlagRecorder : QWidget, UpdateHub {
    QVector<Modules> flags;
    // Nothing is filtered or merged, so a test can count the notifications as well as look at the
    // last one.
    void _propagate_update(Modules key) override { flags << key; }
};

// A study with a network drawn from the given nodes, and its editor shown
// offscreen so that the canvas maps scene positions to pixels.
struct NetworkTest : ::testing::Test {
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("Net"), QString());
    River* river = study->river().get();
    // Declared before window, so that it is destroyed after the editor that was given its address.
    FlagRecorder owner;
    std::unique_ptr<NetworkWindow> window;

    RiverNodePtr node(double x, double y, const QString& name = QString())
    {
        RiverNodePtr n = river->add_node(x, y);
        // Without a name the node keeps whatever add_node gave it.
        if (!name.isEmpty())
            n->set(QStringLiteral("name"), name);
        return n;
    }

    NetworkWindow& open()
    {
        window = std::make_unique<NetworkWindow>(study.get(), &owner);
        // The unique_ptr owns the window, and deletion on close as well would free it twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Makes the editor a top-level window even with owner as its parent: owner is not shown,
        // and a child of a hidden widget stays hidden.
        window->setWindowFlag(Qt::Window);
        // Placed by the test, the window keeps a size larger than the
        // offscreen screen.
        window->setGeometry(0, 0, 1100, 700);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    GraphWidget& canvas() const { return *window->graph_widget(); }
    QUndoStack& undo() const { return *window->undo_stack(); }

    QPoint pixel(const QPointF& scene_pos) const { return canvas().mapFromScene(scene_pos); }

    void send(QEvent::Type type, const QPointF& scene_pos, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // Rounded to a whole pixel, so the canvas may see a scene point slightly off scene_pos.
        const QPoint at = pixel(scene_pos);
        QMouseEvent event(type, at, canvas().viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas().viewport(), &event);
    }
    void click(const QPointF& scene_pos)
    {
        send(QEvent::MouseButtonPress, scene_pos, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, scene_pos, Qt::LeftButton, Qt::NoButton);
    }
    void drag(const QPointF& from, const QPointF& to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Moves to 25, 50, 75 and 100 % of the way: from x = 300 to 500 the pointer passes 350,
        // 400, 450 and 500. The release then happens where the last move ended.
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void hover(const QPointF& scene_pos) { send(QEvent::MouseMove, scene_pos, Qt::NoButton, Qt::NoButton); }

    // The texts of the right-click menu at a scene position, and a way to
    // choose one of its entries.
    QStringList menu_texts(const QPointF& pos)
    {
        std::unique_ptr<QMenu> menu(canvas().context_menu(pos));
        QStringList texts;
        // A null menu gives an empty list, which is how a test sees that a place has no menu.
        if (menu)
            for (QAction* action : menu->actions())
                texts << action->text();
        return texts;
    }
    void choose(const QPointF& pos, const QString& entry)
    {
        std::unique_ptr<QMenu> menu(canvas().context_menu(pos));
        // This and the FAIL below leave only choose(): the test is marked as failed, but its next
        // lines still run.
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                action->trigger();
                return;
            }
        FAIL() << "no entry " << entry.toStdString();
    }

    void set_tool(const char* action, bool checked = true)
    {
        window->findChild<QAction*>(QString::fromLatin1(action))->setChecked(checked);
    }

    QString cell(QAbstractItemModel* model, int row, int column) const
    {
        return model->data(model->index(row, column)).toString();
    }
};
