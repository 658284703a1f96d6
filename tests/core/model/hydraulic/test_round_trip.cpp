/*
 * Saves a study filled with hydraulic data, reopens it and checks what comes back, both from an
 * intact file and from one with altered ids or damaged values. Dump writes a river as text, one
 * line per object, so two rivers can be compared as text; what it leaves out, such as a zone's
 * name or a grain size, is checked separately. The tests start from filled_study, which builds the
 * objects, then removes some that others still refer to, and leaves the saving to the caller.
 * Changes made through RawFile come after that save and end before Study::open reads the file.
 */
#include "HydraulicFixtures.h"

#include "../study/StudyFixtures.h"
#include "core/model/additional_file/AddFileList.h"
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/lateral_contribution/LateralContributionList.h"
#include "core/model/rep_line/REPLineList.h"
#include "core/model/reservoir/ReservoirList.h"
#include "core/model/stricklers/StricklersList.h"
#include "core/tools/DecimalText.h"
#include "support/LogOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Keys of the tabs in the lists of boundary conditions and lateral contributions.
const QString liquid = QStringLiteral("liquid");
const QString solid = QStringLiteral("solid");
const QString suspension = QStringLiteral("suspenssion");

// Joined into one string so that a failed comparison is shown as a difference between lines.
std::string text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// Everything a river stores, one line per object, references by id. A
// reference to an object the river no longer holds is written "none":
// that is what a reopened study has.
class Dump {
public:
    explicit Dump(const River& river)
        : _river(river)
    {
    }

    // The lines are collected in a member that is not cleared, so a Dump is meant for one call: a
    // second would append every object again.
    QStringList lines()
    {
        for (const auto& node : _river.nodes())
            add("node", { id(node->id()), node->name(), num(node->x()), num(node->y()) });
        for (const auto& reach : _river.edges()) {
            add("reach",
                { id(reach->id()), reach->stored_name(), flag(reach->is_enable()), node(reach->node1()),
                    node(reach->node2()) });
            // The zone must point back to the very reach that lists it. A "?" marks any other
            // pointer, so a zone attached to the wrong reach changes the dump.
            for (const auto& zone : reach->frictions()->frictions())
                add("  friction",
                    { num(zone->begin_kp()), num(zone->end_kp()), strickler(zone->begin_strickler()),
                        strickler(zone->end_strickler()), zone->edge() == reach.get() ? "own" : "?" });
        }
        // Sorted by id, like the additional files and the REP lines below, because the file does
        // not keep their position: after a move the order in memory differs from the reopened one.
        for (const auto& s : by_id(_river.stricklers()->lst()))
            add("strickler", { id(s->id()), s->stored_name(), s->comment(), num(s->minor()), num(s->medium()) });
        // The tab is part of each line, so a condition that came back under another tab would
        // show.
        for (const QString& tab : BoundaryConditionList::_tabs_list())
            for (const auto& bc : _river.boundary_condition()->get_tab(tab)) {
                add("bc", { tab, id(bc->id()), bc->stored_name(), bc->bctype(), node(bc->node()) });
                rows(bc->data());
            }
        for (const QString& tab : LateralContributionList::_tabs_list())
            for (const auto& lc : _river.lateral_contribution()->get_tab(tab)) {
                add("lc",
                    { tab, id(lc->id()), lc->stored_name(), lc->lctype(), reach(lc->edge()), num(lc->begin_kp()),
                        num(lc->end_kp()) });
                rows(lc->data());
            }
        for (const auto& reach_ : _river.edges()) {
            if (!_river.initial_conditions()->contains(reach_))
                continue;
            // Speed and elevation are left out: the speed does not survive a save, and the
            // elevation follows from the geometry.
            for (const auto& row : _river.initial_conditions()->get(reach_)->data())
                add("ic",
                    { id(reach_->id()), row->name(), row->comment(), num(row->kp()), num(row->discharge()),
                        num(row->height()) });
        }
        for (const auto& r : _river.reservoir()->lst()) {
            add("reservoir", { id(r->id()), r->stored_name(), node(r->node()) });
            for (const auto& [z, area] : r->data())
                add("  row", { num(z), num(area) });
        }
        for (const auto& hs : _river.hydraulic_structures()->lst()) {
            add("hs",
                { id(hs->id()), hs->stored_name(), flag(hs->enabled()), reach(hs->input_reach()),
                    optional(hs->input_kp()), reach(hs->output_reach()), optional(hs->output_kp()) });
            for (const auto& basic : hs->basic_structures()) {
                add("  basic", { id(basic->id()), basic->stored_name(), basic->type(), flag(basic->enabled()) });
                // The type is written beside the stored text, so a value that returns with the
                // same text but another type still differs.
                for (const auto& value : basic->parameters())
                    add("    value", { value->name(), BHSValue::type_name(value->type()), value->stored_value() });
            }
        }
        for (const auto& f : by_id(_river.additional_files()->files()))
            add("file", { id(f->id()), flag(f->is_enabled()), f->name(), f->path(), f->text() });
        for (const auto& l : by_id(_river.rep_lines()->lines()))
            add("rep",
                { id(l->id()), flag(l->is_enabled()), l->name(), l->line(), REPLine::join_solvers(l->solvers()) });
        return _lines;
    }

private:
    // Takes the sequence by value, so sorting does not disturb the river's own list. The stable
    // sort keeps entries with equal ids in their original order.
    template <class Seq> static Seq by_id(Seq seq)
    {
        std::stable_sort(seq.begin(), seq.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
        return seq;
    }
    static QString id(qint64 value) { return QString::number(value); }
    static QString num(double value) { return decimal_text(value); }
    static QString flag(bool value) { return value ? QStringLiteral("on") : QStringLiteral("off"); }
    // The dash keeps an unset value apart from 0.
    static QString optional(const std::optional<double>& value) { return value ? num(*value) : QStringLiteral("-"); }
    // Looks for the very object, not for its id: the reservoir that still holds the removed node
    // in memory gives "none", although that node has an id.
    template <class Seq, class P> static QString ref(const Seq& seq, const P& p)
    {
        if (!p || std::find(seq.begin(), seq.end(), p) == seq.end())
            return QStringLiteral("none");
        return id(p->id());
    }
    // A node that is null or not a RiverNode becomes null in the cast and so reads as "none" too.
    QString node(const NodePtr& n) const { return ref(_river.nodes(), std::dynamic_pointer_cast<RiverNode>(n)); }
    QString reach(const RiverReachPtr& r) const { return ref(_river.edges(), r); }
    QString strickler(const StricklersPtr& s) const { return ref(_river.stricklers()->lst(), s); }
    // Type names stand beside the texts because a time is held as an integer: if it came back as a
    // double, the digits might still agree.
    void rows(const std::vector<ValueTable::Row>& data)
    {
        for (const auto& [a, b] : data)
            add("  row", { ValueTable::stored_text(a), a.typeName(), ValueTable::stored_text(b), b.typeName() });
    }
    void add(const char* kind, const QStringList& fields)
    {
        _lines << QString::fromLatin1(kind) + QLatin1Char(' ') + fields.join(QStringLiteral(" | "));
    }

    // Kept by reference, so the river has to outlive the dump.
    const River& _river;
    QStringList _lines;
};

class RoundTrip : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A study that holds every kind of hydraulic data, with texts that need
    // escaping, references to objects removed since, and in-memory-only
    // fields away from their defaults.
    std::unique_ptr<Study> filled_study(const QString& path)
    {
        auto study = Study::new_(QStringLiteral("all"), QString());
        River& river = *study->river();
        river.init_default();
        const auto r1 = reach_with_sections(river, { { 0.0, 100.0 }, { 500.0, 103.0 }, { 1000.0, 101.0 } });
        // Starts at the end node of r1 and has no cross-sections.
        const auto r2 = std::static_pointer_cast<RiverReach>(
            river.add_edge(std::static_pointer_cast<RiverNode>(r1->node2()), river.add_node(5, 5)));
        const auto gone_node = river.add_node(9, 9);
        const auto& a = river.nodes()[0];

        auto& k = *river.stricklers();
        const auto gravel = k.new_(0);
        gravel->set_name(QStringLiteral("gravel'y"));
        gravel->set_comment(QStringLiteral("it's coarse"));
        gravel->set_minor(30.0);
        gravel->set_medium(12.25);
        const auto plain = k.new_(1);
        const auto deleted = k.new_(2);

        // Zones in the order C, A, B by their KPs.
        for (double begin : { 400.0, 0.0, 200.0 }) {
            // Inserting at the current length keeps the order 400, 0, 200, so a load that sorted
            // the zones by KP would change the dump.
            const auto zone = r1->frictions()->new_(r1->frictions()->len());
            zone->set_edge(r1.get());
            zone->set_begin_kp(begin);
            zone->set_end_kp(begin + 100.0);
            zone->set_begin_strickler(gravel);
            zone->set_end_strickler(plain);
            // A zone's name exists in memory alone and has to be empty after reopening.
            zone->set_name(QStringLiteral("zone'"));
        }
        // The third zone keeps its pointer to an entry that is then deleted, so the reopened zone
        // must have no begin Strickler, while its end still refers to `plain`.
        r1->frictions()->get(2)->set_begin_strickler(deleted);
        k.delete_({ deleted });

        auto& bcs = *river.boundary_condition();
        // The result of convert has to be put into the list with set; the edits below then go to
        // the object that gets saved.
        auto td = bcs.new_(liquid, 0)->convert(QStringLiteral("TD"));
        bcs.set(liquid, 0, td);
        td->set_name(QStringLiteral("l'amont"));
        td->set_node(a);
        // The first column holds integers and the second doubles, which gives the type names in
        // the dump something to tell apart.
        td->insert(0, { qint64(0), 5.0 });
        td->insert(1, { qint64(3600), 7.5 });
        auto zd = bcs.new_(liquid, 1)->convert(QStringLiteral("ZD"));
        bcs.set(liquid, 1, zd);
        zd->set_node(gone_node);
        zd->insert(0, { 100.5, 12.0 });
        auto sl = std::dynamic_pointer_cast<boundary_condition::Solid>(bcs.new_(solid, 0)->convert("SL"));
        bcs.set(solid, 0, sl);
        // Dump does not write the grain size and sigma, so the test reads them back separately.
        sl->set_d50(0.005);
        sl->set_sigma(2.0);
        sl->insert(0, { qint64(86400), 0.25 });
        bcs.new_(suspension, 0)->add(0);

        auto& lcs = *river.lateral_contribution();
        auto lc = lcs.new_(liquid, 0)->convert(QStringLiteral("LC"));
        lcs.set(liquid, 0, lc);
        lc->set_edge(r1);
        // This is the KP of r1's last cross-section. Once that section is deleted below, the reach
        // ends at 500 and the stored 1000 lies outside it.
        lc->set_end_kp(1000.0);
        lc->insert(0, { qint64(60), 1.5 });
        auto ev = lcs.new_(liquid, 1)->convert(QStringLiteral("EV"));
        lcs.set(liquid, 1, ev);
        ev->set_edge(r2);
        ev->set_begin_kp(-5.0);
        lcs.new_(suspension, 0);

        auto& ic = *river.initial_conditions()->get(r1);
        ic.generate_growing_constante_height(1.0);
        // The rows run from the last section backwards: row 0 is at KP 1000, whose section is
        // deleted below, and row 1 at KP 500, where the bed is 103.
        ic.get(0)->set(QStringLiteral("name"), QStringLiteral("l'aval"));
        ic.get(1)->set(QStringLiteral("comment"), QStringLiteral("it's mid"));
        ic.get(1)->set(QStringLiteral("speed"), 2.0);
        river.initial_conditions()->get(r2);

        const auto reservoir = river.reservoir()->new_(0);
        reservoir->set_node(a);
        reservoir->set_name(QStringLiteral("lac d'eau"));
        reservoir->insert(0, { 102.0, 5.0 });
        // The lower level goes in second, so sorting the rows by level on only one side of the
        // save would show in the dump.
        reservoir->insert(1, { 100.0, 3.0 });
        // A second kind of object that refers to the node removed below.
        river.reservoir()->new_(1)->set_node(gone_node);

        auto& structures = *river.hydraulic_structures();
        const auto hs = structures.new_(0);
        hs->set_name(QStringLiteral("barrage'"));
        hs->set_input_reach(r1);
        hs->set_input_kp(250.0);
        hs->set_output_reach(r2);
        hs->set_output_kp(10.0);
        const auto weir = hs->add(0)->convert(QStringLiteral("S1"));
        // Takes out the structure that add created, so that its converted form can have its place
        // and the list does not hold both.
        hs->delete_i({ 0 });
        hs->insert(0, weir);
        // This is the parameter named "width", which a later test damages in the file.
        weir->parameters()[0]->set_value(3.5);
        const auto gate = BasicHS::make(QStringLiteral("V1"), std::nullopt, QString(), study->status());
        gate->set_enabled(false);
        hs->insert(1, gate);
        // Has neither reaches nor KPs: its input KP must come back as unset and not as 0.
        structures.new_(1)->set_enabled(false);

        auto& files = *river.additional_files();
        const auto extra = files.new_(1);
        extra->set(QStringLiteral("path"), QStringLiteral("sub/it's.txt"));
        extra->set(QStringLiteral("text"), QStringLiteral("l'@date"));
        extra->set(QStringLiteral("enabled"), false);
        auto& lines = *river.rep_lines();
        lines.new_(0)->set(QStringLiteral("line"), QStringLiteral("KEY = 'x'"));
        const auto second = lines.new_(1);
        second->set(QStringLiteral("enabled"), false);
        second->set(QStringLiteral("solvers"), QStringList({ "orva8", "other" }));
        // The moves put the ids out of order in memory. The file does not keep these positions, so
        // the reopened lists are in id order again.
        lines.move_down(0);
        files.move_down(0);
        k.move_down(0);

        // Their references stay in memory until the save; the file drops them.
        river.remove_node(gone_node->name());
        // The range of r1 shrinks under the contribution's stored end KP.
        r1->reach()->delete_({ 2 });

        // Nothing has been written at this point; the caller has to save.
        study->set_filename(path);
        return study;
    }

    QTemporaryDir dir;
};

TEST_F(RoundTrip, EveryListSavesAndReopensIdentically)
{
    const QString path = file("all.tavelo");
    auto study = filled_study(path);
    // Taken before the save. The callback must then run exactly that many times, or a progress
    // display based on the count would stop short or run over.
    const int count = study->sql_save_request_count();
    int calls = 0;
    ASSERT_TRUE(study->save([&] { ++calls; }));
    EXPECT_EQ(calls, count) << "every list issues the statements it counted";
    const QStringList saved = Dump(*study->river()).lines();

    const auto opened = Study::open(path);
    ASSERT_TRUE(opened);
    const River& river = *opened->river();
    EXPECT_EQ(text(Dump(river).lines()), text(saved));

    // A solid condition's grain is what the user typed, not the defaults.
    const auto sl = std::dynamic_pointer_cast<boundary_condition::Solid>(river.boundary_condition()->get(solid, 0));
    ASSERT_TRUE(sl);
    EXPECT_DOUBLE_EQ(sl->d50(), 0.005);
    EXPECT_DOUBLE_EQ(sl->sigma(), 2.0);
    // Edge 0 was there before filled_study added its own, so r1 is the second.
    const auto& r1 = river.edges()[1];
    ASSERT_EQ(r1->frictions()->len(), 3);
    for (const auto& zone : r1->frictions()->frictions())
        EXPECT_TRUE(zone->name().isEmpty());
    EXPECT_EQ(r1->frictions()->get(2)->begin_strickler(), nullptr) << "its entry was deleted";
    EXPECT_EQ(river.initial_conditions()->get(r1)->get(1)->speed(), 0.0);
    EXPECT_EQ(river.boundary_condition()->get(liquid, 1)->node(), nullptr);
    EXPECT_DOUBLE_EQ(river.lateral_contribution()->get(liquid, 0)->end_kp(), 1000.0)
        << "a stored KP outside the reach's current range is kept";
    EXPECT_EQ(river.hydraulic_structures()->get(1)->input_kp(), std::nullopt);
    const auto& ic = *river.initial_conditions()->get(r1);
    EXPECT_DOUBLE_EQ(ic.get(0)->elevation(), ic.get(0)->height())
        << "elevations follow the current geometry, which no longer has a cross-section at that KP";
    // The height of 1.0 above the bed of 103 at KP 500.
    EXPECT_DOUBLE_EQ(ic.get(1)->elevation(), 104.0);

    // Lists without a position column come back in id order.
    const auto ids = [](const auto& seq) {
        std::vector<qint64> v;
        for (const auto& e : seq)
            v.push_back(e->id());
        return v;
    };
    for (const auto& v : { ids(river.rep_lines()->lines()), ids(river.additional_files()->files()),
             ids(river.stricklers()->stricklers()) })
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    // The order in memory must really differ, or the check for sorted ids would prove nothing
    // about the loading.
    EXPECT_NE(ids(study->river()->rep_lines()->lines()), ids(river.rep_lines()->lines()));

    // A second save of the reopened study writes the same content.
    const QString again = file("again.tavelo");
    // Another name, so that what is read back comes from this second save and not from the first
    // file.
    opened->set_filename(again);
    ASSERT_TRUE(opened->save());
    // The reopened study is a temporary, but it lives until this expression ends, and the text
    // made from it is a copy.
    EXPECT_EQ(text(Dump(*Study::open(again)->river()).lines()), text(saved));
}

// `add` creates one object in the list stored in `table` and returns its id.
struct Continuation {
    const char* table;
    std::function<qint64(River&)> add;
};

// An id that did not continue after the largest one in the file could collide with a loaded
// object. The cases share one file, so their order matters: each leaves its shifted ids behind for
// the next.
TEST_F(RoundTrip, NewObjectsContinueAfterTheLargestLoadedId)
{
    const QString path = file("ids.tavelo");
    ASSERT_TRUE(filled_study(path)->save());
    const Continuation cases[] = {
        { "stricklers", [](River& r) { return r.stricklers()->new_(0)->id(); } },
        { "boundary_condition", [](River& r) { return r.boundary_condition()->new_(liquid, 0)->id(); } },
        { "lateral_contribution", [](River& r) { return r.lateral_contribution()->new_(liquid, 0)->id(); } },
        { "reservoir", [](River& r) { return r.reservoir()->new_(0)->id(); } },
        // Before the structures' ids move, which detaches their basic structures.
        { "hydraulic_structures_basic", [](River& r) { return r.hydraulic_structures()->get(0)->add(0)->id(); } },
        { "hydraulic_structures", [](River& r) { return r.hydraulic_structures()->new_(0)->id(); } },
        { "additional_files", [](River& r) { return r.additional_files()->new_(0)->id(); } },
        { "rep_lines", [](River& r) { return r.rep_lines()->new_(0)->id(); } },
    };
    qint64 shift = 1000000;
    for (const Continuation& c : cases) {
        // Doubling gives every table a range of its own: the first is shifted by 2,000,000, the
        // second by 4,000,000. A counter that followed the wrong table would then give a number
        // far from the expected one.
        shift *= 2;
        qint64 largest = 0;
        {
            RawFile raw(path);
            // The shift is much larger than the ids in use, so no row takes an id that another row
            // still has while the update runs.
            raw.execute_all(QStringLiteral("UPDATE %1 SET id = id + ?").arg(QLatin1String(c.table)), { shift });
            largest
                = raw.execute(QStringLiteral("SELECT max(id) FROM %1").arg(QLatin1String(c.table)))->at(0).toLongLong();
        }
        // Opened afresh for each case and not saved, so the added object does not reach the file.
        auto study = Study::open(path);
        EXPECT_EQ(c.add(*study->river()), largest + 1) << c.table;
    }
}

}

namespace {

TEST_F(RoundTrip, BrokenStoredValuesLoadWithoutLosingTheRest)
{
    const QString path = file("broken.tavelo");
    ASSERT_TRUE(filled_study(path)->save());
    {
        RawFile raw(path);
        // Hits the second row of the TD condition, (3600, 7.5); the other conditions have a single
        // row. SQLite keeps a text that is no number as text, whatever type the column declares.
        raw.run("UPDATE boundary_condition_data SET data0 = 'soon' WHERE ind = 1");
        // The liquid contribution has one row, so position 99 lies past its end.
        raw.run("UPDATE lateral_contribution_data SET ind = 99");
        raw.run("UPDATE hydraulic_structures_basic_value SET value = 'wide' WHERE name = 'width'");
    }
    const auto study = Study::open(path);
    ASSERT_TRUE(study);
    const River& river = *study->river();
    const auto td = river.boundary_condition()->get(liquid, 0);
    ASSERT_EQ(td->len(), 2);
    EXPECT_EQ(td->get_i(0), ValueTable::Row(qint64(0), 5.0));
    EXPECT_TRUE(std::isnan(td->get_i(1).first.toDouble())) << "the unreadable time is no value, never 0";
    EXPECT_EQ(td->get_i(1).second, QVariant(7.5)) << "the row's other cell is kept";
    const auto lc = river.lateral_contribution()->get(liquid, 0);
    // The table keeps its length of one, with default cells in place of the row that had nowhere
    // to go.
    EXPECT_EQ(lc->data(), std::vector<ValueTable::Row>({ { qint64(0), 0.0 } })) << "a row beyond the table";
    const auto weir = river.hydraulic_structures()->get(0)->basic_structure(0);
    ASSERT_EQ(weir->len(), 3) << "parameters keep their places";
    EXPECT_EQ(weir->parameters()[0]->name(), QStringLiteral("width"));
    EXPECT_EQ(weir->parameters()[0]->value(), QVariant(1.0)) << "the unreadable value is the type's default";
    // This parameter was not touched, and the broken one before it must not shift it.
    EXPECT_EQ(weir->parameters()[2]->value(), QVariant(0.4));
}

}

namespace {

// Damaged numbers (every cell of a column) read as no value wherever the
// solver would compute with them, never as 0, and the log says where; the
// study still saves, keeping them as no value.
TEST_F(RoundTrip, DamagedNumbersLoadAsNoValue)
{
    using Get = std::function<double(const River&)>;
    // The reach with cross-sections, zones and initial conditions.
    const auto full = [](const River& r) {
        // r2 has no cross-sections, so the search finds r1 without relying on its index.
        for (const RiverReachPtr& reach : r.edges())
            if (reach->reach()->number_profiles() > 0)
                return reach;
        // Throwing makes the test fail here instead of dereferencing a null reach in one of the
        // getters.
        throw std::logic_error("no reach with cross-sections");
    };
    const auto first_section = [=](const River& r) { return full(r)->reach()->profiles()[0]; };
    // Each entry pairs a stored column with a getter for the number as loaded. The whole column is
    // damaged, so it does not matter which row a getter looks at. For the optional input KP,
    // value_or gives 0 when it is unset, which is not NaN: a damaged KP that loaded as unset would
    // fail.
    const struct {
        const char* table;
        const char* column;
        Get get;
    } cells[] = {
        { "geometry_pointXYZ", "z", [=](const River& r) { return first_section(r)->points()[0]->z(); } },
        { "geometry_pointXYZ", "x", [=](const River& r) { return first_section(r)->points()[0]->x(); } },
        { "geometry_profileXYZ", "kp", [=](const River& r) { return first_section(r)->kp(); } },
        { "friction", "begin_kp", [=](const River& r) { return full(r)->frictions()->get(0)->begin_kp(); } },
        { "lateral_contribution", "begin_kp",
            [](const River& r) { return r.lateral_contribution()->get(liquid, 0)->begin_kp(); } },
        { "lateral_contribution_data", "data1",
            [](const River& r) { return r.lateral_contribution()->get(liquid, 0)->get_i(0).second.toDouble(); } },
        { "boundary_condition_data", "data1",
            [](const River& r) { return r.boundary_condition()->get(liquid, 0)->get_i(0).second.toDouble(); } },
        { "boundary_condition_data", "data0",
            [](const River& r) { return r.boundary_condition()->get(liquid, 0)->get_i(0).first.toDouble(); } },
        { "initial_conditions", "discharge",
            [=](const River& r) { return r.initial_conditions()->get(full(r))->get(0)->discharge(); } },
        { "reservoir_data", "surface", [](const River& r) { return r.reservoir()->get(0)->data()[0].second; } },
        { "hydraulic_structures", "input_kp",
            [](const River& r) { return r.hydraulic_structures()->get(0)->input_kp().value_or(0.0); } },
        { "stricklers", "minor", [](const River& r) { return r.stricklers()->stricklers()[0]->minor(); } },
    };
    // A null, a blob and a text: three kinds of stored value that are not numbers.
    for (const char* damage : { "NULL", "x'3132'", "'high'" }) {
        for (const auto& cell : cells) {
            const std::string where = std::string(cell.table) + "." + cell.column + " = " + damage;
            const QString path = file("damaged.tavelo");
            // Each combination starts from a new file, since the last round left its damage in
            // this one and saved over it.
            QFile::remove(path);
            ASSERT_TRUE(filled_study(path)->save());
            qint64 id = 0;
            {
                // A hostile file need not declare its columns NOT NULL.
                RawFile raw(path);
                // Needed before SQLite accepts changes to the stored table definitions. While the
                // column is still NOT NULL, the NULL case could not be written at all.
                raw.run("PRAGMA writable_schema = ON");
                raw.execute_all(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') "
                                               "WHERE name = ?"),
                    { QLatin1String(cell.table) });
            }
            {
                // A second connection, because the first has already read the old definition and
                // would go on applying it; this one reads the edited text.
                RawFile raw(path);
                // The log must name the row, and the smallest id is sure to be among the damaged
                // ones, since the update below changes them all.
                id = raw.execute(QStringLiteral("SELECT min(id) FROM %1").arg(QLatin1String(cell.table)))
                         ->at(0)
                         .toLongLong();
                ASSERT_TRUE(raw.execute_all(
                    QStringLiteral("UPDATE %1 SET %2 = %3")
                        .arg(QLatin1String(cell.table), QLatin1String(cell.column), QLatin1String(damage))))
                    << where;
            }
            // Declared outside the lambda so that the study stays available after its log has been
            // captured.
            std::unique_ptr<Study> study;
            const QString log = log_of([&] { study = Study::open(path); });
            ASSERT_TRUE(study) << where;
            EXPECT_TRUE(std::isnan(cell.get(*study->river()))) << where << " reads as " << cell.get(*study->river());
            EXPECT_TRUE(log.contains(QStringLiteral("Table '%1', row id %2, column '%3' holds no number")
                                         .arg(QLatin1String(cell.table))
                                         .arg(id)
                                         .arg(QLatin1String(cell.column))))
                << where << "\n"
                << log.toStdString();
            // Saved back as no value: a NaN bound as a number was NULL,
            // which the table refuses, and the whole save failed.
            ASSERT_TRUE(study->save()) << where;
            // Reads back what the save wrote: the number must still be missing and must not have
            // turned into 0.
            study = Study::open(path);
            ASSERT_TRUE(study) << where;
            EXPECT_TRUE(std::isnan(cell.get(*study->river()))) << where << " saved as " << cell.get(*study->river());
        }
    }
}

}
