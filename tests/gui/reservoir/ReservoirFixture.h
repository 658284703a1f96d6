/*
 * Shared base for the reservoir tests: a fresh study for each test, a way to give its river named
 * nodes, and helpers that act on a window as a user would. The helpers find actions by object name
 * and select rows through the view's selection model.
 */
#pragma once

#include "core/model/reservoir/ReservoirList.h"
#include "core/model/study/Study.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

// A study whose river is a chain of named nodes, A -> B -> ... : the nodes
// between the ends are the internal ones.
struct ReservoirStudy : ::testing::Test {
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("Lake"), QString());

    std::shared_ptr<River> river() const { return study->river(); }
    std::shared_ptr<ReservoirList> reservoirs() const { return river()->reservoir(); }

    void make_chain(const QStringList& names)
    {
        // Null for the first name, which gets no edge. Each node is inserted before the edge that
        // refers to it, so n names give n - 1 edges.
        RiverNodePtr previous;
        for (const QString& name : names) {
            auto node = std::make_shared<RiverNode>(-1, name, 0.0, 0.0, study->status());
            river()->insert_node(node);
            if (previous)
                river()->add_edge(previous, node);
            previous = node;
        }
    }

    RiverNodePtr node(const char* name) const
    {
        return std::static_pointer_cast<RiverNode>(river()->node(QString::fromLatin1(name)));
    }

    std::vector<ReservoirPtr> objects() const { return reservoirs()->lst(); }
};

inline void trigger(QWidget* window, const char* action)
{
    // A missing action fails the test and leaves this helper, but the calling test goes on.
    auto* a = window->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}

// Whole rows, as the user selects them.
inline void select_rows(QTableView* view, const QVector<int>& rows)
{
    // Cleared once up front; the loop then adds rows with Select, so they accumulate.
    view->selectionModel()->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(
            view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
