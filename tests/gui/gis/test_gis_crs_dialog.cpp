/*
 * Tests the dialog that picks a coordinate reference system, first on its own, then through
 * ask_gis_crs(), which stores the answer in a study. The tests on the dialog alone show it without
 * blocking, reach its child widgets by object name, and read the outcome from crs(), result() and
 * the message label. The last test meets a modal dialog, so its answer has to be armed before the
 * call that opens it. There a recording hub and the study's saved state tell whether the answer
 * counted as a change.
 */
#include "CrsDialogAnswer.h"

#include "core/gis/Crs.h"
#include "core/model/study/Study.h"
#include "gui/framework/UpdateHub.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct GisCrsDialogTest : ::testing::Test {
    // The caller owns the dialog. A failed exposure is an EXPECT because gtest's ASSERT macros
    // need a function returning void.
    std::unique_ptr<GisCrsDialog> open(const QString& crs)
    {
        auto dialog = std::make_unique<GisCrsDialog>(crs);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    // The result is dereferenced at once by the callers, so the object names used here must match
    // those in the dialog.
    static QLineEdit* line(QWidget* d, const char* name) { return d->findChild<QLineEdit*>(QLatin1String(name)); }
    // The search field's clear button fades in and out: the fade is let
    // end, or the leak checker counts the animation of a closed dialog.
    static void search(QWidget* d, const QString& text)
    {
        line(d, "lineEdit_search")->setText(text);
        QTest::qWait(300);
    }
    static QListView* list(QWidget* d) { return d->findChild<QListView*>(QStringLiteral("listView_crs")); }
    static QString message(QWidget* d) { return d->findChild<QLabel*>(QStringLiteral("label_crs_name"))->text(); }
    static QStringList shown(QWidget* d)
    {
        // Reads the model the view shows, so after a search the result holds just the rows that
        // passed it.
        const QAbstractItemModel& model = *list(d)->model();
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows << model.index(r, 0).data().toString();
        return rows;
    }
    static void press_ok(QWidget* d)
    {
        d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    }
};

TEST_F(GisCrsDialogTest, TheSearchKeepsTheSystemsHoldingEveryWordAndLeavesTheLineAlone)
{
    const auto dialog = open(QStringLiteral("EPSG:2154"));
    EXPECT_EQ(message(dialog.get()), QStringLiteral("RGF93 v1 / Lambert-93"));
    EXPECT_EQ(list(dialog.get())->currentIndex().data().toString(), QStringLiteral("EPSG:2154  RGF93 v1 / Lambert-93"))
        << "the offered system is the current row";
    EXPECT_EQ(shown(dialog.get()).size(), int(known_crs().size()));

    // `words` is what a row must contain and `among` one row that must survive. The second case
    // reverses order and case; in the fourth, "zone" stands between "utm" and "31n", so the words
    // need not be adjacent.
    const struct {
        const char* search;
        QStringList words;
        const char* among;
    } cases[] = {
        { "lambert 93", { "lambert", "93" }, "EPSG:2154  RGF93 v1 / Lambert-93" },
        { "93 LAMBERT", { "lambert", "93" }, "EPSG:2154  RGF93 v1 / Lambert-93" },
        { "2154", { "2154" }, "EPSG:2154  RGF93 v1 / Lambert-93" },
        { "wgs 84 utm 31n", { "wgs", "84", "utm", "31n" }, "EPSG:32631  WGS 84 / UTM zone 31N" },
        // Typed text, not a pattern.
        { "nad83(csrs) utm", { "nad83(csrs)", "utm" }, "EPSG:2955  NAD83(CSRS) / UTM zone 11N" },
    };
    for (const auto& c : cases) {
        search(dialog.get(), QString::fromUtf8(c.search));
        const QStringList rows = shown(dialog.get());
        // Fewer rows than known systems proves the search removed something; the check on `among`
        // below keeps an empty list from passing the loop unnoticed.
        EXPECT_LT(rows.size(), int(known_crs().size())) << c.search;
        for (const QString& row : rows)
            for (const QString& word : c.words)
                ASSERT_TRUE(row.contains(word, Qt::CaseInsensitive)) << c.search << ": " << row.toStdString();
        EXPECT_TRUE(rows.contains(QString::fromUtf8(c.among))) << c.search;
        // Filtering can move the list's current row, and that must not be taken as a pick: the
        // line keeps the system given at opening.
        EXPECT_EQ(line(dialog.get(), "lineEdit_crs")->text(), QStringLiteral("EPSG:2154")) << c.search;
    }
    search(dialog.get(), QString());
    EXPECT_EQ(shown(dialog.get()).size(), int(known_crs().size()));
}

TEST_F(GisCrsDialogTest, PickingASystemFillsTheLine)
{
    const auto dialog = open(QString());
    search(dialog.get(), QStringLiteral("utm zone 31n"));
    QListView* view = list(dialog.get());
    // match() starts at the first row and stops at one hit. Without a hit, value(0) yields an
    // invalid index, which the assertion catches.
    const QModelIndex row = view->model()
                                ->match(view->model()->index(0, 0), Qt::DisplayRole,
                                    QStringLiteral("EPSG:32631  WGS 84 / UTM zone 31N"), 1, Qt::MatchExactly)
                                .value(0);
    ASSERT_TRUE(row.isValid());
    // A row scrolled out of sight has its rectangle outside the viewport, and the click would miss
    // it.
    view->scrollTo(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
    EXPECT_EQ(dialog->crs(), QStringLiteral("EPSG:32631"));
    EXPECT_EQ(message(dialog.get()), QStringLiteral("WGS 84 / UTM zone 31N"));

    // The arrow keys walk the list, filling the line as they go.
    dialog->activateWindow();
    // A widget gets keyboard focus only in the active window, so activation is awaited before
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->hasFocus(); }));
    // The row above the picked one, where Key_Up leads; the search must therefore leave a system
    // before EPSG:32631. Its UserRole holds the bare code, without the name shown in the row.
    const QModelIndex next = view->model()->index(row.row() - 1, 0);
    ASSERT_TRUE(next.isValid());
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(dialog->crs(), next.data(Qt::UserRole).toString());
    press_ok(dialog.get());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// OK takes a system GDAL knows, or none; anything else stays in the dialog
// with a message saying what to do.
TEST_F(GisCrsDialogTest, AnUnknownSystemIsRefusedWithAMessage)
{
    // Surrounding blanks are dropped before the check: "  EPSG:2154 " is accepted as "EPSG:2154",
    // and three blanks count as an empty line, meaning no system.
    const struct {
        const char* typed;
        bool accepted;
        const char* crs;
    } cases[] = {
        { "EPSG:999999", false, "EPSG:999999" },
        { "garbage", false, "garbage" },
        { "  EPSG:2154 ", true, "EPSG:2154" },
        { "", true, "" },
        { "   ", true, "" },
    };
    for (const auto& c : cases) {
        // Opened anew for each case, as an accepted dialog is closed, and on a system none of the
        // cases expects, so a leftover value would show.
        const auto dialog = open(QStringLiteral("EPSG:4326"));
        line(dialog.get(), "lineEdit_crs")->setText(QString::fromUtf8(c.typed));
        press_ok(dialog.get());
        EXPECT_EQ(dialog->isVisible(), !c.accepted) << c.typed;
        // A dialog not yet finished also has the result Rejected, so the visibility check above is
        // what shows that a refusal keeps it open.
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(dialog->crs(), QString::fromUtf8(c.crs)) << c.typed;
        if (!c.accepted)
            EXPECT_EQ(message(dialog.get()),
                QStringLiteral("No coordinate reference system is known as '%1': type a code such as EPSG:2154, pick "
                               "one in the list, or empty the line for none.")
                    .arg(QString::fromUtf8(c.crs)))
                << c.typed;
    }
}

// Records the flags of each propagated update in place of passing it on, so the length of `flags`
// is the number of notifications.
struct CountingHub : UpdateHub {
    void _propagate_update(Modules key) override { flags << key.value(); }
    QVector<unsigned> flags;
};

// The study remembers the answer, and says it changed only when it did; a
// cancelled dialog leaves it as it was.
TEST_F(GisCrsDialogTest, TheStudyRemembersTheAnswer)
{
    auto study = Study::new_(QStringLiteral("map"), QString());
    study->set_gis_crs(QStringLiteral("EPSG:2154"));
    // Comes after set_gis_crs() so that the setup itself does not count as an unsaved change.
    study->status()->save();
    CountingHub hub;
    QWidget parent;

    QString offered;
    answer_crs(QStringLiteral("EPSG:2154"), &offered);
    // True means OK was pressed, not that the study changed: the same answer still returns true.
    EXPECT_TRUE(ask_gis_crs(&parent, study.get(), hub));
    EXPECT_EQ(offered, QStringLiteral("EPSG:2154"));
    EXPECT_TRUE(study->is_saved()) << "the same answer changes nothing";
    EXPECT_TRUE(hub.flags.isEmpty());

    answer_crs(QStringLiteral("EPSG:4326"));
    EXPECT_TRUE(ask_gis_crs(&parent, study.get(), hub));
    EXPECT_EQ(study->gis_crs(), QStringLiteral("EPSG:4326"));
    EXPECT_FALSE(study->is_saved());
    // One notification exactly, carrying the STUDY flag alone.
    EXPECT_EQ(hub.flags, QVector<unsigned> { unsigned(Modules::STUDY) });

    MainWindowTest::when_modal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
    EXPECT_FALSE(ask_gis_crs(&parent, study.get(), hub));
    EXPECT_EQ(study->gis_crs(), QStringLiteral("EPSG:4326"));
}

}
