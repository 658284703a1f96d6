/*
 * Provides a study of two reaches in a row for the lateral contribution tests, and helpers that
 * drive a window by action name and a table view by row numbers. A test class derives from the
 * struct and opens its own window on the study.
 */
#pragma once

#include "core/geometry/GeometryFixtures.h"
#include "core/model/lateral_contribution/LateralContributionList.h"
#include "core/model/study/Study.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

// A study of two reaches, "Upper" with cross-sections at KP 0, 400, 800 and
// 1200, "Lower" at KP 5000 and 6000.
struct LateralStudy : ::testing::Test {
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("Rhone"), QString());
    RiverReachPtr upper;
    RiverReachPtr lower;

    LateralStudy()
    {
        auto& river = *study->river();
        const auto a = river.add_node(0, 0), b = river.add_node(0, 1200), c = river.add_node(0, 2400);
        upper = river.add_edge(a, b);
        lower = river.add_edge(b, c);
        upper->set(QStringLiteral("name"), QStringLiteral("Upper"));
        lower->set(QStringLiteral("name"), QStringLiteral("Lower"));
        fill(upper, { 0, 400, 800, 1200 });
        fill(lower, { 5000, 6000 });
    }

    // Appends the cross-sections in the order given, so the KPs are passed ascending. Each is a V
    // at y = KP, with its lowest point, 0, midway between banks at 10.
    void fill(const RiverReachPtr& reach, std::initializer_list<double> kps)
    {
        for (double kp : kps)
            reach->reach()->insert_profile(reach->reach()->number_profiles(),
                section({ { 0, kp, 10 }, { 10, kp, 0 }, { 20, kp, 10 } }, study->status(), kp));
    }

    std::shared_ptr<LateralContributionList> list() const { return study->river()->lateral_contribution(); }
};

inline void trigger(QWidget* window, const char* action)
{
    auto* a = window->findChild<QAction*>(QString::fromLatin1(action));
    // The assertion leaves this helper, not the calling test, which goes on after a missing
    // action.
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}

inline void select_rows(QTableView* view, const QVector<int>& rows)
{
    view->selectionModel()->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(
            view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
