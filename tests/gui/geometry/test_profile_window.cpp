/*
 * Exercises the point editor of a single cross-section: its table, its plot, its undo stack and
 * the way it reports changes to the window that opened it. Each editor test builds a small section
 * by hand, opens the editor on it and triggers the named actions as a menu would. It then checks
 * the points, the selected rows and the drawing, which must agree after each command, undo and
 * redo. Undo is checked against the original point objects wherever copies could pass unnoticed.
 * The last tests cover the editors' lifetime beside their owner and the French texts.
 */
#include "gui/framework/DummyWindow.h"
#include "gui/framework/plot/OnpickEvent.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/GeometryProfileTableModel.h"
#include "gui/geometry/PointNameLabels.h"
#include "gui/geometry/ProfilePlot.h"
#include "gui/geometry/ProfileWindow.h"
#include "support/LogOf.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The editor's owner: records what the editor tells it changed.
class Owner : public DummyWindow {
public:
    // Keys are accumulated and not cleared, so a test can tell that a key arrived but not how many
    // times.
    void _propagate_update(Modules key) override { received |= key; }
    Modules received;
};

// A plain aggregate, so that a test can write a section as a list of { x, y, z, name }. The name
// is read as Latin-1.
struct P {
    double x, y, z;
    const char* name;
};

// Name and KP are fixed because the tests are about the points; the window title check relies on
// S1 and 1500.25. Points are inserted in the order given, which becomes the row order.
ProfileXYZPtr section_of(std::initializer_list<P> points)
{
    auto profile = std::make_shared<ProfileXYZ>(std::nullopt, QStringLiteral("S1"), 1500.25);
    int i = 0;
    for (const P& p : points)
        profile->insert_point(i++, std::make_shared<PointXYZ>(p.x, p.y, p.z, QString::fromLatin1(p.name)));
    return profile;
}

// A test calls open first: the window and model pointers are null until then, and the helpers use
// them without checking.
class ProfileEditor : public ::testing::Test {
protected:
    void open(ProfileXYZPtr p)
    {
        profile = std::move(p);
        window = new ProfileWindow(profile, &owner);
        model = window->model();
    }

    QString cell(int row, const char* key, int role = Qt::DisplayRole) const
    {
        // The column is looked up by its key, so these checks do not depend on the column order.
        return model->index(row, model->column_of(QString::fromLatin1(key))).data(role).toString();
    }
    QStringList names() const
    {
        QStringList n;
        for (const PointXYZPtr& point : profile->points())
            n << point->name();
        return n;
    }
    QVector<int> selected() const { return model->selected_rows(); }
    void select(const QVector<int>& rows)
    {
        // Clears first and then adds row by row, so the result is exactly the given rows, and an
        // empty list selects nothing.
        window->table()->clearSelection();
        for (int row : rows)
            window->table()->selectionModel()->select(
                model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void trigger(const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }

    Owner owner;
    ProfileXYZPtr profile;
    // Not deleted by the fixture: the window is created with owner as its owner.
    ProfileWindow* window = nullptr;
    GeometryProfileTableModel* model = nullptr;
};

// Five named points across a valley, x rising with the row.
ProfileXYZPtr valley()
{
    // The hump of 3 m in the middle separates two hollows of equal depth, so low water stands in
    // two separate pools.
    return section_of(
        { { 0, 0, 5, "p1" }, { 10, 0, 0, "p2" }, { 20, 0, 3, "p3" }, { 30, 0, 0, "p4" }, { 40, 0, 5, "p5" } });
}

// A section needs three points before it has abscissae and a drawing. With two, the cells show a
// dash and the plot stays empty instead of failing.
TEST_F(ProfileEditor, TwoPointsHaveNoAbscissaAndAnEmptyPlot)
{
    open(section_of({ { 0, 0, 3, "" }, { 10, 0, 1, "" } }));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Geometry cross-section - S1 1500.25"));
    ASSERT_EQ(model->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(cell(row, "abs"), QStringLiteral("-"));
    EXPECT_EQ(window->plot()->section(), nullptr);
    EXPECT_EQ(window->canvas()->plottableCount(), 0);
    EXPECT_EQ(window->canvas()->itemCount(), 0);

    // A third point gives the section its abscissae and its line; without
    // a name the lowest point is at 0.
    select({ 0 });
    // The new point goes in at row 1 with all coordinates at 0, which makes it the lowest. It
    // therefore becomes the origin, and the point at x = 10 gets abscissa 10.
    trigger("action_add");
    EXPECT_EQ(cell(1, "abs"), QStringLiteral("0.000"));
    EXPECT_EQ(cell(2, "abs"), QStringLiteral("10.000"));
    ASSERT_NE(window->plot()->section(), nullptr);
    EXPECT_EQ(window->plot()->section()->dataCount(), 3);
    EXPECT_TRUE(owner.received.contains(Modules::GEOMETRY));
}

// Bank names are recognised whatever their case and surrounding spaces, so "RG " counts as the
// left bank. Bed and top colours go to every point that shares the lowest or the highest z.
TEST_F(ProfileEditor, CellsShowBedTopAndBanks)
{
    open(section_of(
        { { 0, 0, 5, "RG " }, { 10, 0, 0, "" }, { 20, 0, 3, "x" }, { 30, 0, 0, "" }, { 40.12346, 0, 5, "rd" } }));
    EXPECT_EQ(cell(4, "x"), QStringLiteral("40.1235"));
    EXPECT_EQ(cell(2, "z"), QStringLiteral("3.0000"));
    // The coordinates have four decimals and the abscissa three, so 40.12346 reads 40.1235 in one
    // column and 40.123 in the other.
    EXPECT_EQ(cell(4, "abs"), QStringLiteral("40.123"));
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Station (m)"));
    EXPECT_EQ(model->index(2, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The abscissa is derived from the points, so its cell cannot be edited.
    EXPECT_FALSE(model->flags(model->index(0, model->column_of(QStringLiteral("abs")))) & Qt::ItemIsEnabled);
    EXPECT_TRUE(model->flags(model->index(0, model->column_of(QStringLiteral("name")))) & Qt::ItemIsEditable);

    const auto colour = [&](int row, const char* key) {
        return model->index(row, model->column_of(QString::fromLatin1(key)))
            .data(Qt::ForegroundRole)
            .value<QBrush>()
            .color();
    };
    // Both lowest points are the bed.
    for (int row : { 1, 3 }) {
        EXPECT_EQ(colour(row, "z"), QColor(Qt::red)) << row;
        // No translator is installed here, so this is the source text, which is French already.
        EXPECT_EQ(cell(row, "z", Qt::ToolTipRole), QStringLiteral("La cote du fond"));
    }
    for (int row : { 0, 4 }) {
        EXPECT_EQ(colour(row, "z"), QColor(Qt::blue)) << row;
        EXPECT_EQ(cell(row, "z", Qt::ToolTipRole), QStringLiteral("La cote maximale"));
    }
    // An absent colour is checked on the variant itself; the helper above would turn it into the
    // colour of a default brush.
    EXPECT_FALSE(model->index(2, 2).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(colour(0, "name"), QColor(QStringLiteral("darkred")));
    EXPECT_TRUE(model->index(4, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(cell(0, "name", Qt::ToolTipRole), QStringLiteral("Rive gauche"));
    EXPECT_EQ(cell(4, "name", Qt::ToolTipRole), QStringLiteral("Rive droite"));
    EXPECT_FALSE(model->index(2, 3).data(Qt::FontRole).isValid());

    // Lowering the middle point makes it the only bed point.
    ASSERT_TRUE(model->setData(model->index(2, 2), QStringLiteral("-1"), Qt::EditRole));
    EXPECT_EQ(colour(2, "z"), QColor(Qt::red));
    EXPECT_FALSE(model->index(1, 2).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(window->plot()->section()->data()->at(2)->value, -1.0);
    // The names of the plot are those of the named points.
    ASSERT_EQ(window->plot()->names()->count(), 3);
    EXPECT_EQ(window->plot()->names()->name(2), QStringLiteral("rd"));
}

TEST_F(ProfileEditor, SelectedRowsMoveAsABlock)
{
    open(valley());
    select({ 1, 2 });
    // The block p2, p3 changes places with p4, and the selection moves along so that a second
    // click would go on moving the same points.
    trigger("action_down");
    EXPECT_EQ(names(), (QStringList { "p1", "p4", "p2", "p3", "p5" }));
    EXPECT_EQ(selected(), (QVector<int> { 2, 3 }));
    trigger("action_up");
    EXPECT_EQ(names(), (QStringList { "p1", "p2", "p3", "p4", "p5" }));
    trigger("action_down");
    // One undo takes the whole block back, selection included.
    window->_undo();
    EXPECT_EQ(names(), (QStringList { "p1", "p2", "p3", "p4", "p5" }));
    EXPECT_EQ(selected(), (QVector<int> { 1, 2 }));

    // At either end of the table a move has no room, and it must not leave an empty command for
    // the user to undo.
    const int commands = window->undo_stack()->count();
    select({ 4 });
    trigger("action_down");
    select({ 0 });
    trigger("action_up");
    EXPECT_EQ(names(), (QStringList { "p1", "p2", "p3", "p4", "p5" }));
    EXPECT_EQ(window->undo_stack()->count(), commands);
}

// b and c share x = 3, so the sorted order alone cannot tell how they stood before. The undo has
// to restore the remembered order, and b stays ahead of c in both directions.
TEST_F(ProfileEditor, SortUndoRestoresTheOrderAmongEqualX)
{
    open(section_of({ { 1, 0, 2, "a" }, { 3, 0, 1, "b" }, { 3, 0, 0, "c" }, { 2, 0, 3, "d" } }));
    const std::vector<PointXYZPtr> before = profile->points();
    const struct {
        const char* action;
        QStringList sorted;
    } cases[] = {
        { "action_sort_des", { "b", "c", "d", "a" } },
        { "action_sort_asc", { "a", "d", "b", "c" } },
    };
    for (const auto& c : cases) {
        trigger(c.action);
        EXPECT_EQ(names(), c.sorted) << c.action;
        window->_undo();
        EXPECT_EQ(profile->points(), before) << c.action;
        window->_redo();
        EXPECT_EQ(names(), c.sorted) << c.action;
        // Returns to the original order, from which the next case starts.
        window->_undo();
    }
    // The plot follows the order of the points.
    EXPECT_EQ(window->plot()->section()->data()->at(3)->value, 3.0);
}

// Without a selection the new point goes to the end; with one it goes below the selected row. The
// new point is then selected.
TEST_F(ProfileEditor, AddGoesAfterTheSelectionOrAtTheEnd)
{
    open(valley());
    trigger("action_add");
    ASSERT_EQ(profile->number_points(), 6);
    const PointXYZPtr appended = profile->point(5);
    EXPECT_EQ(cell(5, "x"), QStringLiteral("0.0000"));
    EXPECT_EQ(appended->name(), QString());
    EXPECT_EQ(selected(), QVector<int> { 5 });

    select({ 0 });
    trigger("action_add");
    EXPECT_EQ(names(), (QStringList { "p1", "", "p2", "p3", "p4", "p5", "" }));
    const PointXYZPtr inserted = profile->point(1);
    window->_undo();
    EXPECT_EQ(names(), (QStringList { "p1", "p2", "p3", "p4", "p5", "" }));
    window->_redo();
    // Redo puts back the object created the first time, so later commands that refer to it remain
    // valid.
    EXPECT_EQ(profile->point(1), inserted);
    EXPECT_EQ(profile->point(6), appended);

    select({ 1, 6 });
    trigger("action_delete");
    EXPECT_EQ(names(), (QStringList { "p1", "p2", "p3", "p4", "p5" }));
    // Nothing stays selected after a deletion, so a second press finds nothing to delete and
    // pushes no command.
    EXPECT_TRUE(selected().isEmpty());
    const int commands = window->undo_stack()->count();
    trigger("action_delete");
    EXPECT_EQ(window->undo_stack()->count(), commands);
}

// The copied text starts with a header row of column keys, which the paste must recognise and
// skip. Pasted rows go in at the selected row, not below it as an added point does.
TEST_F(ProfileEditor, CopiedPointsPasteInTheirOrderAndUndoInOneStep)
{
    open(valley());
    select({ 2, 3 });
    window->_copy();
    EXPECT_EQ(QApplication::clipboard()->text(),
        QStringLiteral("x\ty\tz\tname\r\n20.0\t0.0\t3.0\tp3\r\n30.0\t0.0\t0.0\tp4\r\n"));
    select({ 0 });
    window->_paste();
    EXPECT_EQ(names(), (QStringList { "p3", "p4", "p1", "p2", "p3", "p4", "p5" }));
    EXPECT_EQ(profile->point(1)->x(), 30.0);
    EXPECT_EQ(profile->point(0)->profile(), profile.get());
    // The two new rows push the original p3 from row 2 to row 4; the pasted one must be a separate
    // object, or editing one would change both.
    EXPECT_NE(profile->point(0), profile->point(4));
    window->_undo();
    EXPECT_EQ(names(), (QStringList { "p1", "p2", "p3", "p4", "p5" }));

    // Without a header, commas are decimal points.
    window->table()->clearSelection();
    // The semicolons separate the columns here, so 1,5;2,5;10;rg gives x = 1.5, y = 2.5, z = 10
    // and the name rg. With no row selected, the points go in at the top.
    QApplication::clipboard()->setText(QStringLiteral("1,5;2,5;10;rg\n4,5;5,5;6,5;rd\n"));
    window->_paste();
    ASSERT_EQ(profile->number_points(), 7);
    EXPECT_EQ(profile->point(0)->x(), 1.5);
    EXPECT_EQ(profile->point(0)->name(), QStringLiteral("rg"));
    EXPECT_EQ(profile->point(1)->z(), 6.5);
}

// One unreadable coordinate refuses the whole text. The second sample is numeric up to its third
// column, and the third has a valid header above a word, so neither good cells nor a good header
// are enough.
TEST_F(ProfileEditor, PastedTextThatIsNoTableOfNumbersPastesNothing)
{
    open(valley());
    const int commands = window->undo_stack()->count();
    for (const char* text : { "left bank\nright bank\n", "1\t2\tthree\n4\t5\tsix\n", "x\ty\tz\nten\t1\t2\n" }) {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        const QString log = log_of([&] { window->_paste(); });
        EXPECT_EQ(profile->number_points(), 5) << text;
        EXPECT_EQ(window->undo_stack()->count(), commands) << text;
        EXPECT_TRUE(log.contains(QStringLiteral("Invalid clipboard data format"))) << log.toStdString();
    }
}

TEST_F(ProfileEditor, CtrlClickSelectsTheRowAndShiftClickReadsTheWater)
{
    open(valley());
    window->resize(1100, 560);
    window->show();
    // Turning coordinates into pixels needs a canvas with its final size, so the window has to be
    // on screen and drawn before a click is aimed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    TaveloCanvas* canvas = window->canvas();
    canvas->replot();
    const auto pixel = [&](double s, double z) {
        return QPoint(qRound(canvas->xAxis->coordToPixel(s)), qRound(canvas->yAxis->coordToPixel(z)));
    };
    // p1 is the first named point: its abscissa is 0.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, pixel(30, 0.1));
    EXPECT_EQ(selected(), QVector<int> { 3 });
    // A click without a modifier on another point must leave the selection as it is.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, pixel(10, 0));
    EXPECT_EQ(selected(), QVector<int> { 3 });

    // The height clicked is the water level. At 1 m the water reaches from about 8 to 13.3 in the
    // first hollow and from 26.7 to 32 in the second, which makes two polygons.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, pixel(15, 1));
    // Only the start of the text is compared, since a click falls on a whole pixel and the level
    // read from it is not exactly 1.
    EXPECT_TRUE(window->plot()->onclick()->annotation_text().startsWith(QStringLiteral("Z = 1.0")))
        << window->plot()->onclick()->annotation_text().toStdString();
    EXPECT_EQ(window->plot()->onclick()->wet_polygon_count(), 2);

    // A redraw after a command hands the picking on to the new drawing:
    // reversed, the section starts at p5 and p4 is at 10.
    trigger("action_sort_des");
    EXPECT_EQ(selected(), QVector<int> { 1 });
    // Cleared so that the selection found below can come from the click and not from the sort.
    window->table()->clearSelection();
    canvas->replot();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, pixel(10, 0.2));
    EXPECT_EQ(selected(), QVector<int> { 1 });
    EXPECT_EQ(profile->point(1)->name(), QStringLiteral("p4"));
}

TEST_F(ProfileEditor, OneEditorPerCrossSectionEachClosingWithItsOwner)
{
    auto owner_window = new Owner;
    // Two sections with equal points: the editors are told apart by the address of the section,
    // not by its contents.
    const ProfileXYZPtr first = valley(), second = valley();
    QPointer<ProfileWindow> a = new ProfileWindow(first, owner_window);
    QPointer<ProfileWindow> b = new ProfileWindow(second, owner_window);
    a->show();
    b->show();
    EXPECT_EQ(a->hash_data(), (HashData { nullptr, nullptr, first.get() }));
    EXPECT_EQ(owner_window->sub_win_count(), 2);
    EXPECT_TRUE(owner_window->sub_window_exists<ProfileWindow>({ nullptr, nullptr, second.get() }));
    // A fresh section has no editor, although its points equal those of the open ones.
    EXPECT_FALSE(owner_window->sub_window_exists<ProfileWindow>({ nullptr, nullptr, valley().get() }));
    EXPECT_TRUE(a->isWindow());

    owner_window->close();
    QApplication::processEvents();
    // Objects marked for later deletion are not destroyed by processing events at this level, so
    // their deletion is sent explicitly. The guarded pointers then turn null, which is what the
    // test reads.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
}

TEST(ProfileTranslate, EveryTextHasItsFrench)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    QCoreApplication::installTranslator(&french);
    // Built after the translator is installed, since the check of the transverse abscissa expects
    // its French text.
    const GeometryProfileTranslate trad;
    for (const TaveloTranslate::Source& s : trad.sources())
        EXPECT_FALSE(french.translate(s.context, s.text).isEmpty()) << s.context << ": " << s.text;
    // The key order is the column order, so x, y, z, name and abs are columns 0 to 4, the numbers
    // used directly in the tests above.
    EXPECT_EQ(trad.get_dict(QStringLiteral("table_headers"))->keys(), (QStringList { "x", "y", "z", "name", "abs" }));
    EXPECT_EQ(trad[QStringLiteral("transverse_abscissa")], QStringLiteral("Abscisse en travers (m)"));
    EXPECT_EQ(QCoreApplication::translate("MainWindowProfile", "La cote du fond", "Z minimale"),
        QStringLiteral("La cote du fond"));
    // The translator was installed for the whole application, so it is taken out again for the
    // tests that expect English.
    QCoreApplication::removeTranslator(&french);
}

}
