/*
 * Tests the plot toolbar against a live canvas: which entries it shows and in what order, its view
 * history, the figure files it writes and its mouse modes. The history tests change the axis
 * ranges and then let a mouse release reach the canvas, since that is the moment at which the
 * toolbar records a view. Actions are found by position in the default layout, so a change in the
 * grouping affects the mouse test too.
 */
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The toolbar's entries, "|" for a separator (the read-out label excluded).
QStringList layout_of(const QToolBar& toolbar)
{
    QStringList entries;
    // Separators are tested first, as they have no text to list. An action whose widget is a
    // QLabel is left out; the others contribute their text.
    for (QAction* action : toolbar.actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("|");
        else if (!toolbar.widgetForAction(action) || !qobject_cast<QLabel*>(toolbar.widgetForAction(action)))
            entries << action->text();
    }
    return entries;
}

TEST(PlotToolbar, GroupsComeInTheirFixedOrder)
{
    // The order of the requested items has no effect: "save", "home" still puts Home first. An
    // empty list stands for the constructor's default set. "back/forward" and "iso" each give two
    // entries.
    const struct {
        QStringList items;
        QStringList layout;
    } cases[] = {
        { { "save", "home" }, { "|", "Home", "|", "Save", "|" } },
        { {}, { "|", "Home", "|", "Pan", "|", "Zoom", "|", "Save", "|" } },
        { { "save", "iso", "zoom", "move", "back/forward", "home" },
            { "|", "Home", "|", "Back", "Forward", "|", "Pan", "|", "Zoom", "|", "Isometric view", "Global view", "|",
                "Save", "|" } },
    };
    for (const auto& c : cases) {
        TaveloCanvas canvas;
        // Both branches create a temporary, so C++17 builds the toolbar in place; a QObject could
        // not be copied or moved here.
        const TaveloPlotToolbar toolbar
            = c.items.isEmpty() ? TaveloPlotToolbar(&canvas) : TaveloPlotToolbar(&canvas, nullptr, c.items);
        EXPECT_EQ(layout_of(toolbar), c.layout) << c.items.join(QLatin1Char(',')).toStdString();
    }
}

TEST(PlotToolbar, NavigationHistory)
{
    TaveloCanvas canvas;
    canvas.xAxis->setRange(0, 10);
    canvas.yAxis->setRange(0, 5);
    TaveloPlotToolbar toolbar(&canvas, nullptr, { QStringLiteral("home"), QStringLiteral("back/forward") });
    // Makes the current view, 0 to 10 by 0 to 5, the start of the history and the one home()
    // returns to.
    toolbar.reset_history();
    canvas.xAxis->setRange(2, 4);
    // Stands for the end of a drag. The history is now 0-10, 2-4, 3-4, with the last one current.
    emit canvas.mouseRelease(nullptr);
    canvas.xAxis->setRange(3, 4);
    emit canvas.mouseRelease(nullptr);
    toolbar.back();
    EXPECT_EQ(canvas.xAxis->range(), QCPRange(2, 4));
    toolbar.forward();
    EXPECT_EQ(canvas.xAxis->range(), QCPRange(3, 4));
    // Already at the newest view, so a further step forward changes nothing.
    toolbar.forward();
    EXPECT_EQ(canvas.xAxis->range(), QCPRange(3, 4));
    toolbar.home();
    EXPECT_EQ(canvas.xAxis->range(), QCPRange(0, 10));
    EXPECT_EQ(canvas.yAxis->range(), QCPRange(0, 5));
}

TEST(PlotToolbar, FigureIsWrittenInTheFormatOfItsExtension)
{
    EXPECT_EQ(TaveloPlotToolbar::figure_filters().first(), QStringLiteral("Portable Network Graphics (*.png)"));
    TaveloCanvas canvas;
    canvas.resize(300, 200);
    canvas.addGraph()->setData({ 0, 1, 2 }, { 0, 1, 0 });
    canvas.rescaleAxes();
    TaveloPlotToolbar toolbar(&canvas);
    QTemporaryDir dir;
    // The format is judged by the first bytes of the written file, not by its name; "jpg" and
    // "jpeg" must give the same kind.
    const struct {
        const char* name;
        QByteArray magic;
    } cases[] = {
        { "f.png", "\x89PNG" },
        { "f.jpg", "\xff\xd8\xff" },
        { "f.jpeg", "\xff\xd8\xff" },
        { "f.pdf", "%PDF" },
        { "f.svg", "<?xml" },
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_NO_THROW(toolbar.write_figure(path)) << c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(file.read(16).startsWith(c.magic)) << c.name;
    }
    // An unknown extension and a folder that does not exist both end in an exception, so a failed
    // save cannot pass unnoticed.
    EXPECT_THROW(toolbar.write_figure(dir.filePath(QStringLiteral("f.bmpx"))), std::runtime_error);
    EXPECT_THROW(toolbar.write_figure(dir.filePath(QStringLiteral("missing/dir/f.png"))), std::runtime_error);
}

TEST(PlotToolbar, PanModeDragsAndRightDragZooms)
{
    TaveloCanvas canvas;
    canvas.resize(400, 300);
    canvas.show();
    canvas.xAxis->setRange(0, 10);
    canvas.yAxis->setRange(0, 10);
    canvas.replot();
    TaveloPlotToolbar toolbar(&canvas);
    // Default layout: separator, Home, separator, Pan, separator, Zoom. Pan is therefore at 3 and
    // Zoom at 5; the assertion below stops the test if that shifts.
    QAction* pan = toolbar.actions().at(3);
    ASSERT_EQ(pan->text(), QStringLiteral("Pan"));
    EXPECT_FALSE(canvas.interactions().testFlag(QCP::iRangeDrag));
    pan->trigger();
    EXPECT_TRUE(canvas.interactions().testFlag(QCP::iRangeDrag));

    const QPoint origin = canvas.axisRect()->rect().center();
    const double cx = canvas.xAxis->pixelToCoord(origin.x());
    // Events are built by hand to state both the button that changed and those held down: a move
    // changes none but still holds the right one.
    auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    };
    send(QEvent::MouseButtonPress, origin, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, origin + QPoint(200, 0), Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, origin + QPoint(200, 0), Qt::RightButton, Qt::NoButton);
    // Ten times closer on x about the pressed point; y unchanged.
    EXPECT_NEAR(canvas.xAxis->range().size(), 1.0, 1e-9);
    // The coordinate under the pointer at the press must stay on the same pixel, which shows that
    // the zoom is centred there and not on the axis.
    EXPECT_NEAR(canvas.xAxis->coordToPixel(cx), origin.x(), 1e-6);
    EXPECT_NEAR(canvas.yAxis->range().size(), 10.0, 1e-9);
    // Works only if the release of the right button was recorded as a new view after the initial
    // one.
    toolbar.back();
    EXPECT_EQ(canvas.xAxis->range(), QCPRange(0, 10));

    // The zoom entry leaves pan mode.
    toolbar.actions().at(5)->trigger();
    EXPECT_FALSE(pan->isChecked());
    EXPECT_EQ(canvas.selectionRectMode(), QCP::srmZoom);
}

}
