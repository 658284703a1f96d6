/*
 * Checks sediment layer sets in memory, then their handling in a study file. The first tests cover
 * computed bottoms, names, ids, change marks and layer order. The file test saves a good study,
 * damages one cell through raw SQL, and reopens, saves and reopens it again. These stages must
 * stay in that order, with each connection closed before the next one opens the file.
 */
#include "../study/StudyFixtures.h"
#include "core/model/river/River.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "support/LogOf.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(SedimentLayerTest, BottomOfEachLayerUnderEachPoint)
{
    SedimentLayer set(nullptr);
    set.new_(0)->set_height(0.5);
    set.new_(1)->set_height(1.0);
    // The result has one row more than there are layers. The first row is the input, and each next
    // one subtracts a layer height: 100.0, then 99.5 after 0.5, then 98.5 after 1.0.
    const std::vector<std::vector<double>> expected { { 100.0, 101.0 }, { 99.5, 100.5 }, { 98.5, 99.5 } };
    EXPECT_EQ(set.compute_height_from_bottom({ 100.0, 101.0 }), expected);
    // A set without layers returns just the input row.
    EXPECT_EQ(
        SedimentLayer(nullptr).compute_height_from_bottom({ 3.0 }), std::vector<std::vector<double>>({ { 3.0 } }));
    EXPECT_EQ(set.height(), std::vector<double>({ 0.5, 1.0 }));
}

TEST(SedimentLayerTest, TextForm)
{
    SedimentLayer set(nullptr, 0);
    set.new_(0);
    set.new_(1);
    // The generated name uses the id plus one, the number in brackets is the layer count, and the
    // comment follows a dash when there is one.
    EXPECT_EQ(set.to_string(), QStringLiteral("SL1 (2)"));
    set.set_comment(QStringLiteral("gravel"));
    EXPECT_EQ(set.to_string(), QStringLiteral("SL1 (2) - gravel"));
    set.set_name(QStringLiteral("bed"));
    EXPECT_EQ(set.to_string(), QStringLiteral("bed (2) - gravel"));
    const Layer layer(41);
    EXPECT_EQ(layer.name(), QStringLiteral("Layer42"));
}

TEST(SedimentLayerTest, IdsOnlyGrowPastEveryConstruction)
{
    // The counter is shared across the process, so the test works relative to it and jumps well
    // past the ids in use.
    const qint64 high = SedimentLayer::_id_cnt().value() + 100;
    SedimentLayer loaded(nullptr, high);
    EXPECT_EQ(SedimentLayer::_id_cnt().value(), high + 1);
    // Constructing with a low id still moves the counter on by one and never pulls it back, so the
    // next set without an id gets high + 2.
    SedimentLayer older(nullptr, 0);
    EXPECT_EQ(SedimentLayer::_id_cnt().value(), high + 2);
    EXPECT_EQ(SedimentLayer(nullptr).id(), high + 2);
}

TEST(SedimentLayerTest, ListChangesMarkTheStudyNamesDoNot)
{
    auto status = std::make_shared<SavedStatus>();
    SedimentLayerList list(status);
    const auto set = list.new_(0);
    EXPECT_FALSE(status->is_saved());
    status->save();
    set->set_name(QStringLiteral("n"));
    set->set_comment(QStringLiteral("c"));
    set->new_(0)->set_height(2.0);
    EXPECT_FALSE(status->is_saved());
    status->save();
    // Editing a layer's value does not mark the status, unlike adding a layer.
    set->get(0)->set_d50(1.0);
    EXPECT_TRUE(status->is_saved());
    const auto second = set->new_(1);
    // The order becomes second, first. Moving the last row down changes nothing, moving row 0 down
    // restores first, second, and deleting row 0 leaves the second layer.
    set->move_up(1);
    EXPECT_EQ(set->get(0), second);
    set->move_down(1);
    EXPECT_EQ(set->get(0), second) << "the last layer does not move down";
    set->move_down(0);
    EXPECT_EQ(set->get(1), second);
    set->delete_i({ 0 });
    EXPECT_EQ(set->layers(), std::vector<LayerPtr>({ second }));
}

}

namespace {

// A damaged layer value (what a hand or another program may leave in the
// file) reads as no value, never as a plausible 0, says where it is, and
// is saved back as no value: SQLite would bind NaN as NULL, which the
// table refuses, and the whole save would fail.
TEST(SedimentLayerFile, DamagedValuesReadAsNoValueAndSaveSo)
{
    using Get = double (Layer::*)() const;
    // Pairs each column with the getter that reads it, so one loop can damage any column and check
    // all four.
    const std::pair<const char*, Get> columns[] = { { "height", &Layer::height }, { "d50", &Layer::d50 },
        { "sigma", &Layer::sigma }, { "critical_constraint", &Layer::critical_constraint } };
    const auto first_layer
        = [](const Study& study) { return study.river()->sediment_layers()->sediment_layers().at(0)->layers().at(0); };
    // The three kinds of damage are a null, a blob and a text; with four columns this makes twelve
    // rounds, each in its own directory.
    for (const char* damage : { "NULL", "x'3132'", "'thick'" }) {
        for (const auto& [column, get] : columns) {
            const std::string what = std::string(column) + " = " + damage;
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("layers.tavelo"));
            {
                auto study = Study::new_(QStringLiteral("layers"), QString());
                const LayerPtr layer = study->river()->sediment_layers()->new_(0)->new_(0);
                // All four values are real numbers, so a NaN found later can come only from the
                // damage.
                layer->set_height(1.5);
                layer->set_d50(0.002);
                layer->set_sigma(1.25);
                layer->set_critical_constraint(0.047);
                study->set_filename(path);
                ASSERT_TRUE(study->save());
            }
            qint64 id = 0;
            {
                RawFile raw(path);
                // A hostile file need not declare its columns NOT NULL.
                raw.run("PRAGMA writable_schema = ON");
                // Removing the constraint from the stored table definition lets the NULL case be
                // written. The edit goes through a connection of its own because SQLite keeps
                // using the definition it has already parsed; the connection opened next reads the
                // changed one.
                raw.run("UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') "
                        "WHERE name = 'sedimentary_layer_layer'");
            }
            {
                RawFile raw(path);
                id = raw.execute(QStringLiteral("SELECT id FROM sedimentary_layer_layer"))->at(0).toLongLong();
                // The damage is put into the statement as an SQL literal, not bound as a
                // parameter, so that it arrives as a null, a blob or a text instead of a string
                // spelling it.
                ASSERT_TRUE(raw.execute_all(QStringLiteral("UPDATE sedimentary_layer_layer SET %1 = %2")
                                                .arg(QLatin1String(column), QLatin1String(damage))))
                    << what;
            }
            std::unique_ptr<Study> study;
            const QString log = log_of([&] { study = Study::open(path); });
            ASSERT_TRUE(study) << what;
            // The damaged column must read as NaN and the other three must not, so one bad cell
            // does not spoil its row.
            for (const auto& [other, other_get] : columns)
                EXPECT_EQ(std::isnan((*first_layer(*study).*other_get)()), other == column) << what << ": " << other;
            EXPECT_TRUE(
                log.contains(QStringLiteral("Table 'sedimentary_layer_layer', row id %1, column '%2' holds no number")
                                 .arg(id)
                                 .arg(QLatin1String(column))))
                << what << "\n"
                << log.toStdString();

            ASSERT_TRUE(study->save()) << what;
            // The first study is released before the file is opened again, so the values checked
            // below come from disk.
            study.reset();
            const QString reopened = log_of([&] { study = Study::open(path); });
            ASSERT_TRUE(study) << what;
            EXPECT_TRUE(std::isnan((*first_layer(*study).*get)())) << what;
            // After the save the missing value is stored in a form the reader accepts, so it still
            // reads as NaN but is no longer reported.
            EXPECT_FALSE(reopened.contains(QStringLiteral("holds no number"))) << reopened.toStdString();
        }
    }
}

}
