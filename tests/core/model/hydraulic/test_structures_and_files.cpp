/*
 * Checks the rows, default names, typed parameters and keyed fields of the model objects attached
 * to a river. Each test builds its own objects, so the tests share no state and can run in any
 * order. Where an edit has to be tracked, the object is given a SavedStatus, which save() marks as
 * saved and a later set() marks as unsaved. Basic structures come from a factory that takes a type
 * code; a structure starts empty and receives them one by one. Most expectations are literal names
 * and defaults, so changing a default in the model means changing it here too.
 */
#include "core/model/additional_file/AddFileList.h"
#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/rep_line/REPLineList.h"
#include "core/model/reservoir/ReservoirList.h"
#include "core/model/river/River.h"

#include <gtest/gtest.h>

namespace {

using Row = Reservoir::Row;

TEST(Reservoir, RowsSortAndPaste)
{
    auto status = std::make_shared<SavedStatus>();
    Reservoir reservoir(0, QString(), status);
    EXPECT_EQ(reservoir.name(), QStringLiteral("R1"));
    EXPECT_FALSE(reservoir.is_define());
    // The rows go in out of order, 102 then 100 then 101, so that the ascending sort has something
    // to move.
    reservoir.insert(0, { 102.0, 5.0 });
    reservoir.insert(1, { 100.0, 3.0 });
    reservoir.add(2);
    reservoir.set_i_elevation(2, 101.0);
    reservoir.set_i_surface(2, 4.0);
    reservoir.sort();
    EXPECT_EQ(reservoir.data(), std::vector<Row>({ { 100.0, 3.0 }, { 101.0, 4.0 }, { 102.0, 5.0 } }));
    reservoir.sort(true);
    EXPECT_EQ(reservoir.get_i(0), Row(102.0, 5.0));
    // Rows are deleted by value, not by index. The descending order 102, 101, 100 becomes 102,
    // 100, and moving row 1 up then gives 100, 102.
    reservoir.delete_({ Row(101.0, 4.0) });
    reservoir.move_up(1);
    EXPECT_EQ(reservoir.data(), std::vector<Row>({ { 100.0, 3.0 }, { 102.0, 5.0 } }));

    // A decimal comma is accepted in pasted cells. Text that is not a number, a row with a single
    // cell, and a cell mixing point and comma all throw instead of giving a partial row.
    EXPECT_EQ(Reservoir::new_from_data({ "100,5", "3" }), Row(100.5, 3.0));
    EXPECT_THROW(Reservoir::new_from_data({ "high", "3" }), std::invalid_argument);
    EXPECT_THROW(Reservoir::new_from_data({ "1" }), std::invalid_argument);
    EXPECT_THROW(Reservoir::new_from_data({ "1.234,5", "3" }), std::invalid_argument);
}

TEST(Reservoir, OneReservoirPerNodeLookup)
{
    auto status = std::make_shared<SavedStatus>();
    ReservoirList list(status);
    auto node = std::make_shared<RiverNode>(-1, QString(), 0, 0, status);
    // This first reservoir is given no node, so the lookup has to pass over it to reach the
    // second.
    list.new_(0);
    const auto second = list.new_(1);
    second->set_node(node);
    EXPECT_EQ(list.get_assoc_to_node(node), second);
    // A null node matches nothing, not even the reservoir that was never given a node.
    EXPECT_EQ(list.get_assoc_to_node(nullptr), nullptr);
    EXPECT_EQ(list.copy()->lst(), list.lst());
}

struct BasicCase {
    const char* code;
    // The order counts: parameters are compared by index, and their names character for character,
    // including spaces and hyphens.
    std::vector<std::pair<const char*, double>> parameters;
};

TEST(BasicHS, EachTypeHasItsParametersWithDefaults)
{
    // The first eleven entries follow the order of BasicHS::types(). OV comes last because it is
    // not in that list, and the loop over types() must not reach it.
    const BasicCase cases[] = {
        { "ND", {} },
        { "S1", { { "width", 1.0 }, { "elevation", 1.0 }, { "discharge_coefficient", 0.4 } } },
        { "S2",
            { { "width", 1.0 }, { "elevation", 1.0 }, { "loading_elevation", 9999.999 },
                { "discharge_coefficient", 0.4 }, { "half-angle_tangent", 0.0 } } },
        { "S3",
            { { "elevation", 1.0 }, { "loading_elevation", 9999.999 }, { "discharge_coefficient", 0.4 },
                { "half-angle_tangent", 0.0 } } },
        { "OR",
            { { "width", 0.0 }, { "elevation", 0.0 }, { "loading_elevation", 9999.999 },
                { "discharge_coefficient", 0.4 }, { "maximal_loading_elevation", 9999.999 } } },
        { "OC",
            { { "diameter", 0.0 }, { "elevation", 0.0 }, { "siltation_height", 0.0 },
                { "discharge_coefficient", 0.4 } } },
        { "V1",
            { { "width", 1.0 }, { "elevation", 0.0 }, { "discharge coefficient", 0.4 }, { "opening", 1.0 },
                { "maximal_opening", 1.0 } } },
        { "V2",
            { { "width", 1.0 }, { "elevation", 0.0 }, { "discharge coefficient", 0.4 }, { "opening", 1.0 },
                { "maximal_opening", 1.0 } } },
        { "BO", { { "step_space", 0.1 }, { "weir", 0.15 }, { "coefficient", 0.4 } } },
        { "CV",
            { { "width", 0.0 }, { "elevation", 0.0 }, { "loading_elevation", 9999.999 },
                { "discharge_coefficient", 0.4 }, { "maximal_loading_elevation", 9999.999 } } },
        { "UD",
            { { "parameter_1", 0.0 }, { "parameter_2", 0.0 }, { "parameter_3", 0.0 }, { "parameter_4", 0.0 },
                { "parameter_5", 0.0 } } },
        { "OV", {} },
    };
    // Stops the test on a different count, because the next loop uses the same index for types()
    // and for the table.
    ASSERT_EQ(BasicHS::types().size(), 11u);
    for (size_t t = 0; t < BasicHS::types().size(); ++t)
        EXPECT_EQ(BasicHS::types()[t].code, QString::fromLatin1(cases[t].code)) << "the editor's order";
    for (const BasicCase& c : cases) {
        const auto basic = BasicHS::make(QString::fromLatin1(c.code), std::nullopt, QString(), nullptr);
        // OV is not built by the factory, which falls back to ND; hence its empty parameter list.
        // Wrapping the literal in QByteArray compares the text and not the two pointers.
        EXPECT_EQ(basic->type(), c.code == QByteArray("OV") ? QStringLiteral("ND") : QString::fromLatin1(c.code));
        // Must be an ASSERT: the loop below indexes parameters() up to the expected length.
        ASSERT_EQ(basic->len(), int(c.parameters.size())) << c.code;
        for (size_t p = 0; p < c.parameters.size(); ++p) {
            EXPECT_EQ(basic->parameters()[p]->name(), QString::fromLatin1(c.parameters[p].first)) << c.code;
            EXPECT_EQ(basic->parameters()[p]->value(), QVariant(c.parameters[p].second)) << c.code;
        }
    }
    EXPECT_EQ(basic_hs::VaultedOrifice().len(), 5) << "known, though not offered";
}

TEST(BasicHS, NamesAndConvertKeepingTheId)
{
    // The default name is the type code followed by the id plus one, so id 2 gives S1 and then 3,
    // not a thirteenth structure.
    EXPECT_EQ(basic_hs::DischargeWeir(2).name(), QStringLiteral("S13"));
    basic_hs::NotDefined nd(2);
    EXPECT_EQ(nd.name(), QStringLiteral("ND3"));
    const auto weir = nd.convert(QStringLiteral("S1"));
    EXPECT_EQ(weir->id(), 2);
    // The name shown before the conversion is carried over as stored text, although a new weir
    // with id 2 would be called S13.
    EXPECT_EQ(weir->stored_name(), QStringLiteral("ND3"));
    EXPECT_EQ(weir->len(), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<basic_hs::DischargeWeir>(weir));
}

TEST(BasicHS, ValuesAreConvertedWithTheirType)
{
    BHSValue f(QStringLiteral("w"), BHSValue::Type::Float, QStringLiteral("2.5"));
    EXPECT_EQ(f.value(), QVariant(2.5));
    EXPECT_THROW(f.set_value(QStringLiteral("wide")), std::invalid_argument);
    BHSValue i(QStringLiteral("n"), BHSValue::Type::Int, 3.7);
    // A float given to an Int parameter is truncated: 3.7 becomes 3, where rounding would give 4.
    EXPECT_EQ(i.value(), QVariant(qint64(3)));
    BHSValue b(QStringLiteral("b"), BHSValue::Type::Bool, QStringLiteral("False"));
    EXPECT_EQ(b.value(), QVariant(false)) << "the stored text False is false";
    EXPECT_EQ(b.stored_value(), QStringLiteral("False"));
    // A type name that is not recognised is treated as text.
    EXPECT_EQ(BHSValue::type_of(QStringLiteral("complex")), BHSValue::Type::Str);
}

TEST(HydraulicStructure, NewStructureAndBasicParts)
{
    auto status = std::make_shared<SavedStatus>();
    HydraulicStructureList list(status);
    const auto hs = list.new_(0);
    EXPECT_EQ(HydraulicStructure(0).name(), QStringLiteral("HS1"));
    EXPECT_EQ(hs->len(), 0);
    EXPECT_TRUE(hs->enabled());
    EXPECT_EQ(hs->input_kp(), std::nullopt);
    const auto basic = hs->add(0);
    EXPECT_EQ(basic->type(), QStringLiteral("ND"));
    EXPECT_EQ(basic->len(), 0);
    // The KP may arrive as text and is read back as a number; nullopt clears it again.
    hs->set_input_kp(QVariant(QStringLiteral("250")));
    EXPECT_EQ(hs->input_kp(), 250.0);
    hs->set_input_kp(std::nullopt);
    EXPECT_EQ(hs->input_kp(), std::nullopt);
}

TEST(AdditionalFiles, DefaultStampFile)
{
    auto status = std::make_shared<SavedStatus>();
    River river(status);
    river.init_default();
    ASSERT_EQ(river.additional_files()->len(), 1);
    const auto stamp = river.additional_files()->get(0);
    EXPECT_EQ(stamp->name(), QStringLiteral("Tavelo2 stamp file"));
    EXPECT_EQ(stamp->path(), QStringLiteral("Tavelo2.txt"));
    EXPECT_TRUE(stamp->is_enabled());
    // The @version and @date markers are still unexpanded in the stored text.
    EXPECT_EQ(stamp->text(),
        QStringLiteral("This repository has been generated by Tavelo2 version \"@version\" !\n\n"
                       "All hand made file modification could be erased by the next solver\nexecution...\n\n"
                       "Last export at: @date."));
}

TEST(AdditionalFiles, DefaultNamesAndKeyedAccess)
{
    auto status = std::make_shared<SavedStatus>();
    AddFile file(7, std::nullopt, QString(), QString(), true, status);
    // Here the id is used as it is, 7 giving "File 7", unlike the structures and reservoirs, whose
    // names count from one.
    EXPECT_EQ(file.name(), QStringLiteral("File 7"));
    REPLine line(7, std::nullopt, QString(), {}, true, status);
    EXPECT_EQ(line.name(), QStringLiteral("Line7"));

    // Starts from a saved state, so that the unsaved flag checked below can only come from the two
    // set() calls.
    status->save();
    file.set(QStringLiteral("path"), QStringLiteral("sub/a.txt"));
    file.set(QStringLiteral("enabled"), false);
    EXPECT_FALSE(status->is_saved());
    EXPECT_EQ(file.get(QStringLiteral("path")), QVariant(QStringLiteral("sub/a.txt")));
    EXPECT_FALSE(file.is_enabled());
    // An unknown key gives an invalid QVariant and does not throw.
    EXPECT_FALSE(file.get(QStringLiteral("size")).isValid());
    line.set(QStringLiteral("line"), QStringLiteral("KEY = 1"));
    line.set(QStringLiteral("solvers"), QStringList({ "orva8", "other" }));
    EXPECT_EQ(line.get(QStringLiteral("line")), QVariant(QStringLiteral("KEY = 1")));
    EXPECT_EQ(REPLine::join_solvers(line.solvers()), QStringLiteral("orva8;;other"));
    // Splitting an empty string gives one empty solver name, not an empty list.
    EXPECT_EQ(REPLine::split_solvers(QString()), REPLine::Solvers({ QString() }));
}

}
