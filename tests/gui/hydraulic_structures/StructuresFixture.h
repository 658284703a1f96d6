#pragma once

#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "support/FileRows.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A study with two reaches, "upstream" (cross-sections at KP 0, 100 and
// 200) and "downstream" (KP 50 and 150), and two structures: "weir" on the
// upstream reach at KP 100 with a discharge weir and a gate, and "loose"
// with neither reach nor KP.
struct StructuresTest : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<Study> study = make_study();
    River& river = *study->river();
    RiverReachPtr upstream = river.edges().at(0);
    RiverReachPtr downstream = river.edges().at(1);
    std::shared_ptr<HydraulicStructureList> structures = river.hydraulic_structures();
    HydraulicStructurePtr weir = structures->get(0);
    HydraulicStructurePtr loose = structures->get(1);

    static std::unique_ptr<Study> make_study()
    {
        auto study = Study::new_(QStringLiteral("Vallée"), QString());
        River& river = *study->river();
        river.init_default();
        const auto middle = river.nodes().at(1);
        river.add_edge(middle, river.add_node(1300.0, 1100.0));
        const struct {
            int reach;
            const char* name;
            std::vector<double> kps;
        } reaches[] = { { 0, "upstream", { 0.0, 100.0, 200.0 } }, { 1, "downstream", { 50.0, 150.0 } } };
        for (const auto& r : reaches) {
            const auto& edge = river.edges().at(size_t(r.reach));
            edge->set(QStringLiteral("name"), QString::fromLatin1(r.name));
            for (const double kp : r.kps) {
                const auto profile = edge->reach()->insert(edge->reach()->len());
                profile->set_kp(kp);
                const QString bed = QString::number(10.0 - kp / 100.0);
                profile->import_points({ { "0", QString::number(kp), "15" }, { "5", QString::number(kp), bed },
                    { "10", QString::number(kp), "14" } });
            }
        }
        const auto structures = river.hydraulic_structures();
        const auto weir = structures->new_(0);
        weir->set_name(QStringLiteral("weir"));
        weir->set_input_reach(river.edges().at(0));
        weir->set_input_kp(QVariant(100.0));
        weir->insert(0, BasicHS::make(QStringLiteral("S1"), std::nullopt, QString(), nullptr));
        weir->insert(1, BasicHS::make(QStringLiteral("V1"), std::nullopt, QStringLiteral("gate"), nullptr));
        structures->new_(1)->set_name(QStringLiteral("loose"));
        return study;
    }

    // Every row of the structure tables of the file the study's save
    // writes, one text per row.
    QStringList saved_rows()
    {
        const QString file = dir.filePath(QStringLiteral("saved%1.tavelo").arg(++_saves));
        study->set_filename(file);
        EXPECT_TRUE(study->save());
        return file_rows(file,
            { QStringLiteral("SELECT * FROM hydraulic_structures ORDER BY id"),
                QStringLiteral("SELECT * FROM hydraulic_structures_basic ORDER BY id"),
                QStringLiteral("SELECT * FROM hydraulic_structures_basic_value ORDER BY id") });
    }

private:
    int _saves = 0;
};

// Answers every modal box with `button` (by its standard button) and
// counts the boxes, for as long as it lives.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> answer)
        : _answer(std::move(answer))
    {
        _timer.setInterval(5);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++_count;
                _texts << modal->windowTitle();
                _answer(modal);
            }
        });
        _timer.start();
    }

    int count() const { return _count; }
    const QStringList& titles() const { return _texts; }

private:
    std::function<void(QWidget*)> _answer;
    QTimer _timer;
    int _count = 0;
    QStringList _texts;
};
