/*
 * Builds two studies in memory and compares a written directory tree with an expected one. Builder
 * wraps a Study and adds model objects to its river, passing on the study's status. minimal() and
 * full() call it in order of dependency: nodes before reaches, reaches before what lies on them,
 * layers and Stricklers before the profiles and zones that refer to them. expect_same_files()
 * reads both trees through files_of() and reports differences as test failures, so exported output
 * can be held against a directory named by fixture().
 */
#pragma once

// The studies whose solver input files are written by hand under
// fixtures/orva_export: "minimal" and "full" (every kind of data, a
// disabled reach and the rows that show each number form).

#include "core/model/additional_file/AddFileList.h"
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/friction/FrictionList.h"
#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/lateral_contribution/LateralContributionList.h"
#include "core/model/rep_line/REPLineList.h"
#include "core/model/reservoir/ReservoirList.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "core/model/solver_parameters/SolverParametersList.h"
#include "core/model/stricklers/StricklersList.h"
#include "core/model/study/Study.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace orva_studies {

inline QString fixture(const QString& name) { return QStringLiteral(TAVELO_FIXTURES "/orva_export/") + name; }

// Every file under `dir`, by relative path.
inline std::map<QString, QByteArray> files_of(const QString& dir)
{
    // The map keeps its keys sorted, so two trees with the same files give the same order of
    // names, whatever order the directory iterator follows.
    std::map<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Keys are relative to `dir`, so trees under different roots can be matched by name.
        files[QDir(dir).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

// Byte for byte, naming the first line that differs.
inline void expect_same_files(const QString& actual_dir, const QString& expected_dir)
{
    const auto actual = files_of(actual_dir);
    const auto expected = files_of(expected_dir);
    std::vector<std::string> actual_names, expected_names;
    for (const auto& [name, bytes] : actual)
        actual_names.push_back(name.toStdString());
    for (const auto& [name, bytes] : expected)
        expected_names.push_back(name.toStdString());
    // Comparing the names first reports missing and surplus files together; the loop below then
    // looks only at contents.
    EXPECT_EQ(actual_names, expected_names);
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        // A missing file has already failed the comparison of names, so it is not reported a
        // second time.
        if (found == actual.end())
            continue;
        const QList<QByteArray> want = bytes.split('\n');
        const QList<QByteArray> got = found->second.split('\n');
        for (int i = 0; i < std::max(want.size(), got.size()); ++i) {
            // value() gives an empty array past the end of a list, so the shorter file can be
            // walked up to the last line of the longer one.
            if (want.value(i) == got.value(i))
                continue;
            ADD_FAILURE() << name.toStdString() << " line " << i + 1 << "\n  expected: [" << want.value(i).toStdString()
                          << "]\n  written:  [" << got.value(i).toStdString() << "]";
            // One failure per file is enough: an inserted line would shift all that follow and
            // flood the report.
            break;
        }
    }
}

// Holds a reference, so the study must outlive the builder. The methods can be const because they
// change the study behind the reference, not the builder itself.
struct Builder {
    Study& study;

    SavedStatusPtr status() const { return study.status(); }
    River& river() const { return *study.river(); }

    RiverNodePtr node(qint64 id, const char* name) const
    {
        auto node = std::make_shared<RiverNode>(id, QString::fromUtf8(name), 0.0, 0.0, status());
        river().insert_node(node);
        return node;
    }
    // Both end nodes come from node(), which has already put them in the river, so the edge joins
    // nodes the river knows.
    RiverReachPtr reach(qint64 id, const char* name, const RiverNodePtr& from, const RiverNodePtr& to) const
    {
        auto reach = std::make_shared<RiverReach>(id, QString::fromUtf8(name), from, to, status());
        river().insert_edge(reach);
        return reach;
    }

    // One point of a section. `sl` is a sediment layer set of the point's own; left null, none is
    // set on the point.
    struct P {
        double x, y, z;
        const char* name;
        SedimentLayerPtr sl = nullptr;
    };
    // Appends a section to the reach's geometry. The profile object comes first because each point
    // is given a pointer to it, and it joins the geometry only once its points are set. `sl` is
    // for the whole profile, while a point may carry its own set as well.
    ProfileXYZPtr profile(const RiverReachPtr& reach, qint64 id, const char* name, double kp,
        const std::vector<P>& points, SedimentLayerPtr sl = nullptr, int code1 = 0, int code2 = 0) const
    {
        Reach* geometry = reach->reach().get();
        auto profile
            = std::make_shared<ProfileXYZ>(id, QString::fromUtf8(name), kp, 0, code1, code2, geometry, status());
        profile->set_sl(sl);
        std::vector<PointXYZPtr> list;
        for (const P& p : points) {
            auto point = std::make_shared<PointXYZ>(
                p.x, p.y, p.z, QString::fromUtf8(p.name), profile.get(), profile->status());
            if (p.sl)
                point->set_sl(p.sl);
            list.push_back(point);
        }
        profile->set_points(std::move(list));
        geometry->insert_profile(geometry->number_profiles(), profile);
        return profile;
    }

    // Appends one set holding a layer per row, each row being height, d50, sigma and critical
    // constraint in that order. The set is returned so that profiles or points can refer to it.
    SedimentLayerPtr layers(std::initializer_list<std::array<double, 4>> rows) const
    {
        auto list = river().sediment_layers();
        auto set = list->new_(list->len());
        for (const auto& r : rows) {
            auto layer = set->new_(set->len());
            layer->set_height(r[0]);
            layer->set_d50(r[1]);
            layer->set_sigma(r[2]);
            layer->set_critical_constraint(r[3]);
        }
        return set;
    }

    // The coefficients are the minor one, then the medium one. The pair is entered in the river's
    // list as well as returned, so several zones can refer to the same one.
    StricklersPtr strickler(double minor, double medium) const
    {
        auto k = std::make_shared<Stricklers>(std::nullopt, QString(), QString(), minor, medium);
        river().stricklers()->insert(river().stricklers()->len(), k);
        return k;
    }

    // A zone with KPs as given; `begin` may be none.
    void zone(const RiverReachPtr& reach, std::optional<std::pair<double, double>> kps, StricklersPtr begin,
        StricklersPtr end) const
    {
        auto list = reach->frictions();
        auto zone = list->new_(list->len());
        zone->set_edge(reach.get());
        // Without KPs neither setter is called, so the zone keeps the values new_() gave it.
        if (kps) {
            zone->set_begin_kp(kps->first);
            zone->set_end_kp(kps->second);
        }
        zone->set_begin_strickler(std::move(begin));
        zone->set_end_strickler(std::move(end));
    }

    using Rows = std::initializer_list<std::pair<QVariant, QVariant>>;
    // `code` picks the kind of condition that make() builds, while `tab` names the list it is
    // appended to. A null node gives a condition attached nowhere. Rows are added in the order
    // given, before the condition enters the list.
    BoundaryConditionPtr condition(
        const char* tab, const char* code, qint64 id, const RiverNodePtr& node, Rows rows) const
    {
        auto bc = BoundaryCondition::make(QString::fromLatin1(code), id, QString(), status());
        bc->set_node(node);
        for (const auto& row : rows)
            bc->insert(bc->len(), row);
        auto list = river().boundary_condition();
        list->insert(QString::fromLatin1(tab), list->len(QString::fromLatin1(tab)), bc);
        return bc;
    }

    // Works as condition() does, but on a reach and with an optional KP range. A null reach is
    // passed on as it is, and without `kps` the begin and end KPs are left untouched.
    LateralContributionPtr lateral(const char* tab, const char* code, qint64 id, const RiverReachPtr& reach,
        std::optional<std::pair<double, double>> kps, Rows rows) const
    {
        auto lc = LateralContribution::make(QString::fromLatin1(code), id, QString(), status());
        lc->set_edge(reach);
        if (kps) {
            lc->set_begin_kp(kps->first);
            lc->set_end_kp(kps->second);
        }
        for (const auto& row : rows)
            lc->insert(lc->len(), row);
        auto list = river().lateral_contribution();
        list->insert(QString::fromLatin1(tab), list->len(QString::fromLatin1(tab)), lc);
        return lc;
    }

    // Appends a structure with no basic structures yet; basic() adds those one at a time. Without
    // `kp` the input KP is never set, which differs from a KP of 0.
    HydraulicStructurePtr structure(
        qint64 id, const char* name, const RiverReachPtr& reach, std::optional<double> kp) const
    {
        auto hs = std::make_shared<HydraulicStructure>(id, QString::fromUtf8(name), status());
        hs->set_input_reach(reach);
        if (kp)
            hs->set_input_kp(QVariant(*kp));
        river().hydraulic_structures()->insert(river().hydraulic_structures()->len(), hs);
        return hs;
    }
    BasicHSPtr basic(const HydraulicStructurePtr& hs, const char* code, qint64 id, const char* name = "") const
    {
        auto basic = BasicHS::make(QString::fromLatin1(code), id, QString::fromUtf8(name), status());
        hs->insert(hs->len(), basic);
        return basic;
    }

    // Rows keep the order of the call and are not sorted here, so full() can pass elevation 102
    // before 100.
    ReservoirPtr reservoir(qint64 id, const RiverNodePtr& node, std::initializer_list<Reservoir::Row> rows) const
    {
        auto r = std::make_shared<Reservoir>(id, QString(), status());
        r->set_node(node);
        for (const auto& row : rows)
            r->insert(r->len(), row);
        river().reservoir()->insert(river().reservoir()->len(), r);
        return r;
    }
};

// A time as an integer variant, to tell it from the floating-point first columns of other rows:
// t(90) holds the integer 90, not 90.0.
inline QVariant t(qlonglong seconds) { return QVariant(seconds); }

// The smallest network: one reach between two nodes, with no sections and no data on it.
inline std::unique_ptr<Study> minimal()
{
    auto study = Study::new_(QStringLiteral("my river"), QStringLiteral("A river of my own."));
    Builder b { *study };
    b.reach(0, "", b.node(1, "Node 1"), b.node(2, "Node 2"));
    return study;
}

// Each kind of data appears in an ordinary form and, for many, with something left out: no node,
// no reach, no KP or no Strickler. Changing a value or the order here calls for the same change in
// the expected files.
inline std::unique_ptr<Study> full()
{
    auto study = Study::new_(QStringLiteral("full case"), QStringLiteral("Every kind of data."));
    Builder b { *study };
    River& river = *study->river();

    const auto up = b.node(1, "Up");
    const auto mid = b.node(2, "Mid");
    const auto down = b.node(12, "Down");
    const auto side = b.node(1234, "Side");
    const auto upper = b.reach(0, "Upper", up, mid);
    const auto off = b.reach(5, "", side, mid);
    // The disabled reach still gets a profile, a friction zone, a lateral contribution and a
    // structure below, so the export meets data that hangs on a disabled reach.
    off->disable();
    const auto lower = b.reach(999, "", mid, down);

    const auto sla = b.layers({ { 0.5, 0.002, 1.0, 0.047 }, { 1.25, 0.00001, 2.5, 0.1 } });
    const auto slb = b.layers({ { 0.2, 0.003, 1.0, 0.0 } });
    // The second point carries set slb while the profile as a whole has sla, so both levels of
    // layer sets occur in one section.
    b.profile(upper, 7, "", 0.0,
        { { 0.5, -2.0, 101.25, "rg" }, { 1.0, -2.0, 100.1, "", slb }, { 2.0, -2.0, 101.0, "rd" } }, sla);
    // A long KP and an x of 123456789.5 beside small values exercise the width of the written
    // numbers.
    b.profile(upper, 8, "P2", 123456.789, { { 10.0, 20.0, 99.0, "" }, { 123456789.5, 0.0, 98.5, "ab" } });
    b.profile(off, 9, "X", 0.0, { { 0.0, 0.0, 0.0, "" } });
    b.profile(lower, 20, "C1", 1500.25, { { 0.5, -2.0, 101.25, "rg" }, { 3.0, -2.0, 98.0, "rd" } }, nullptr, 1, 12);

    const auto k1 = b.strickler(35.0, 15.0);
    const auto k2 = b.strickler(40.5, 20.25);
    // Three zones on one reach: the first and third meet at KP 1500, the second has no KPs. The
    // second lacks a begin Strickler and the third an end one.
    b.zone(upper, std::make_pair(0.0, 1500.0), k1, k2);
    b.zone(upper, std::nullopt, nullptr, k1);
    b.zone(upper, std::make_pair(1500.0, 123456.789), k2, nullptr);
    b.zone(off, std::nullopt, k1, k1);
    b.zone(lower, std::nullopt, k1, k1);

    // Both rows sit at KP 1500.25, where profile C1 of this reach lies. The second has more
    // decimals, 12.345678 and 100.1234567, to show how they are written.
    const auto ini = river.initial_conditions()->get(lower);
    for (const auto& [discharge, elevation] : { std::pair { 10.0, 101.5 }, std::pair { 12.345678, 100.1234567 } }) {
        auto row = ini->new_(ini->len());
        row->set(QStringLiteral("kp"), 1500.25);
        row->set(QStringLiteral("discharge"), discharge);
        row->set(QStringLiteral("elevation"), elevation);
    }

    // Ids in list order: a reopened study lists these by id.
    b.condition("liquid", "TD", 0, up, { { t(0), 10.0 }, { t(90), 11.0 }, { t(3600), 12.5 } });
    b.condition("liquid", "PC", 1, mid, { { t(60), 0.25 } });
    b.condition("liquid", "TZ", 2, down, { { t(0), 96.76550137452396 }, { t(7200), 100.0 } });
    b.condition("liquid", "ZD", 3, down, { { 95.0, 0.0 }, { 100.0, 50.5 } });
    b.condition("liquid", "TD", 4, side, { { t(0), 1.0 } });
    b.condition("liquid", "TD", 5, nullptr, { { t(0), 1.0 } });
    b.condition("liquid", "ND", 6, up, { { 0.0, 0.0 } });
    b.condition("solid", "SL", 7, up, { { t(3600), 12.5 } });
    // The static cast is not checked at run time, so the code "SL" must make a
    // boundary_condition::Solid. This condition has no rows, only a d50 and a sigma.
    auto fine = std::static_pointer_cast<boundary_condition::Solid>(b.condition("solid", "SL", 8, mid, {}));
    fine->set_d50(0.00001);
    fine->set_sigma(2.5);

    // Ids run from 0 to 4 across both tabs. One contribution has a KP range, one lies on the
    // disabled reach and one has no reach at all.
    b.lateral("liquid", "LC", 0, upper, std::make_pair(100.0, 250.5), { { t(0), 2.0 }, { t(3600), 3.25 } });
    b.lateral("liquid", "EV", 1, lower, std::nullopt, { { t(0), 2.0 } });
    b.lateral("liquid", "RA", 2, off, std::nullopt, { { t(0), 1.0 } });
    b.lateral("liquid", "LC", 3, nullptr, std::nullopt, { { t(0), 1.0 } });
    b.lateral("solid", "ND", 4, upper, std::nullopt, { { 1.0, 2.0 } });

    // Seven basic structures of different codes share this one structure, with CV twice. Their ids
    // run on through the structures below, from 2 to 16, and are separate from the structure ids.
    const auto dam = b.structure(0, "Dam", upper, 250.0);
    b.basic(dam, "S1", 2);
    b.basic(dam, "S3", 3, "tri weir");
    b.basic(dam, "CV", 4, "valve a");
    b.basic(dam, "CV", 5);
    b.basic(dam, "ND", 6);
    b.basic(dam, "OC", 7, "pipe")->parameters()[0]->set_value(0.5);
    b.basic(dam, "BO", 8, "borda");
    b.basic(b.structure(1, "No kp", upper, std::nullopt), "CV", 9, "gate 2");
    // KP 1500.25 is that of profile C1, so this structure stands exactly at a section of the lower
    // reach.
    const auto gates = b.structure(3, "", lower, 1500.25);
    b.basic(gates, "V1", 10, "v1");
    b.basic(gates, "V2", 11, "v 2");
    b.basic(gates, "S2", 12, "trap");
    b.basic(gates, "OR", 13, "rect");
    b.basic(gates, "UD", 14, "ud");
    b.basic(b.structure(4, "Off", off, 10.0), "CV", 15, "off valve");
    b.basic(b.structure(5, "Nowhere", nullptr, 10.0), "CV", 16, "lost");

    b.reservoir(0, down, { { 102.0, 5.0 }, { 100.0, 3.0 } });
    b.reservoir(1, nullptr, { { 1.0, 1.0 } });
    b.reservoir(2, side, { { 10.0, 1.5 } });

    // The first file has its path in a subdirectory, which files_of() also searches; the second
    // differs in having its flag false. The REP lines below form the same kind of pair.
    auto files = river.additional_files();
    files->insert(0,
        std::make_shared<AddFile>(std::nullopt, QStringLiteral("notes"), QStringLiteral("sub/notes.txt"),
            QStringLiteral("hello\n"), true, b.status()));
    files->insert(1,
        std::make_shared<AddFile>(
            std::nullopt, QStringLiteral("off"), QStringLiteral("off.txt"), QStringLiteral("x"), false, b.status()));
    auto lines = river.rep_lines();
    lines->insert(0,
        std::make_shared<REPLine>(std::nullopt, QStringLiteral("out"), QStringLiteral("OUT extra.OUT"),
            REPLine::Solvers {}, true, b.status()));
    lines->insert(1,
        std::make_shared<REPLine>(
            std::nullopt, QStringLiteral("off"), QStringLiteral("NOPE"), REPLine::Solvers {}, false, b.status()));

    // "No" and "YES" differ in letter case, so the export is tried with more than one spelling of
    // a yes-or-no value.
    auto parameters = river.get_params(QStringLiteral("orva8"));
    parameters->set_value(QStringLiteral("all_command_line_arguments"), QStringLiteral("-v"));
    parameters->set_value(QStringLiteral("orva_compute_reach_volume_balance"), QStringLiteral("No"));
    parameters->set_value(QStringLiteral("orva_init_internal"), QStringLiteral("YES"));
    parameters->set_value(QStringLiteral("all_orva_extra"), QString());
    return study;
}

}
