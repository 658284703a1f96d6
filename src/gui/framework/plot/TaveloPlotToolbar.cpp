/*
 * Navigation and figure export for one canvas. Buttons and mouse signals change the axis ranges,
 * and push_view() adds the current ranges to a history that home(), back() and forward() step
 * through. _position has to stay a valid index into that history, so reset_history() runs before
 * the toolbar is used. Export goes from save_figure() through the size dialog to write_figure(),
 * which picks the writer by file extension and reports failure by throwing. The chosen figure size
 * is shared by all toolbars of the process.
 */
#include "gui/framework/plot/TaveloPlotToolbar.h"

#include "core/config/Config.h"
#include "gui/framework/UiLoader.h"
#include "gui/framework/plot/FigureSizeDialog.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlot.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyle>
#include <QSvgGenerator>
#include <cmath>
#include <stdexcept>

namespace {

// The context "Toolbar" is part of the lookup key, so translations have to be filed under it.
QString tr_toolbar(const char* text) { return QCoreApplication::translate("Toolbar", text); }

QIcon icon_file(const QString& file) { return QIcon(UiLoader::icon_path(file)); }

}

// The canvas must not be null. A group missing from the items leaves its action out, so _pan and
// _zoom may stay null and are tested before use.
TaveloPlotToolbar::TaveloPlotToolbar(TaveloCanvas* canvas, QWidget* parent, const QStringList& items)
    : QToolBar(parent)
    , _canvas(canvas)
    , _items(items)
    , _coordinates(new QLabel(this))
{
    QStyle* s = style();
    addSeparator();
    if (items.contains(QLatin1String("home"))) {
        connect(add_entry(tr_toolbar("Home"), tr_toolbar("Default view"), icon_file(QStringLiteral("home.png"))),
            &QAction::triggered, this, &TaveloPlotToolbar::home);
        addSeparator();
    }
    if (items.contains(QLatin1String("back/forward"))) {
        connect(
            add_entry(tr_toolbar("Back"), tr_toolbar("Back to previous view"), s->standardIcon(QStyle::SP_ArrowBack)),
            &QAction::triggered, this, &TaveloPlotToolbar::back);
        connect(add_entry(
                    tr_toolbar("Forward"), tr_toolbar("Return to next view"), s->standardIcon(QStyle::SP_ArrowForward)),
            &QAction::triggered, this, &TaveloPlotToolbar::forward);
        addSeparator();
    }
    if (items.contains(QLatin1String("move"))) {
        _pan = add_entry(tr_toolbar("Pan"), tr_toolbar("Axes panoramic"), icon_file(QStringLiteral("move.png")));
        _pan->setCheckable(true);
        // setChecked() does not emit triggered, so set_mode() can uncheck the other button without
        // being called again.
        connect(_pan, &QAction::triggered, this, [this] { set_mode(_pan); });
        addSeparator();
    }
    if (items.contains(QLatin1String("zoom"))) {
        _zoom = add_entry(tr_toolbar("Zoom"), tr_toolbar("Zoom"), icon_file(QStringLiteral("zoom.png")));
        _zoom->setCheckable(true);
        connect(_zoom, &QAction::triggered, this, [this] { set_mode(_zoom); });
        addSeparator();
    }
    if (items.contains(QLatin1String("iso"))) {
        connect(add_entry(tr_toolbar("Isometric view"), tr_toolbar("Isometric view (Shift+W)"),
                    icon_file(QStringLiteral("zoom_fit_11.png"))),
            &QAction::triggered, this, &TaveloPlotToolbar::isometric_view);
        connect(add_entry(tr_toolbar("Global view"), tr_toolbar("Auto scale view (Shift+X)"),
                    icon_file(QStringLiteral("zoom_fit.png"))),
            &QAction::triggered, this, &TaveloPlotToolbar::non_isometric_view);
        addSeparator();
    }
    if (items.contains(QLatin1String("save"))) {
        connect(
            add_entry(tr_toolbar("Save"), tr_toolbar("Save the figure"), s->standardIcon(QStyle::SP_DialogSaveButton)),
            &QAction::triggered, this, &TaveloPlotToolbar::save_figure);
        addSeparator();
    }
    addWidget(_coordinates);

    connect(_canvas, &TaveloCanvas::coordinates_changed, _coordinates, &QLabel::setText);
    // A drag, a rectangle zoom or a wheel turn ends in a new view of the history.
    connect(_canvas, &QCustomPlot::mousePress, this, &TaveloPlotToolbar::zoom_press);
    connect(_canvas, &QCustomPlot::mouseMove, this, &TaveloPlotToolbar::zoom_drag);
    connect(_canvas, &QCustomPlot::mouseRelease, this, [this] {
        _zoom_origin.reset();
        push_view();
    });
    connect(_canvas, &QCustomPlot::mouseWheel, this, [this] { push_view(); });
    // Gives the history its first entry: until here _position is -1, and push_view() and home()
    // index without a check.
    reset_history();
}

QAction* TaveloPlotToolbar::add_entry(const QString& text, const QString& tip, const QIcon& icon)
{
    QAction* action = addAction(icon, text);
    action->setToolTip(tip);
    return action;
}

void TaveloPlotToolbar::set_mode(QAction* checked)
{
    // The other button is unchecked first because the modes are read back from the buttons below.
    // Clicking the active mode unchecks it, which leaves both false and switches off dragging,
    // wheel zoom and the rectangle.
    for (QAction* mode : { _pan, _zoom })
        if (mode && mode != checked)
            mode->setChecked(false);
    const bool pan = _pan && _pan->isChecked();
    const bool zoom = _zoom && _zoom->isChecked();
    _canvas->setInteraction(QCP::iRangeDrag, pan);
    _canvas->setInteraction(QCP::iRangeZoom, pan);
    _canvas->setSelectionRectMode(zoom ? QCP::srmZoom : QCP::srmNone);
}

void TaveloPlotToolbar::zoom_press(QMouseEvent* event)
{
    if (!_pan || !_pan->isChecked() || event->button() != Qt::RightButton)
        return;
    _zoom_origin = event->pos();
    // The moves that follow all compute from this saved view, not from the last one shown, so
    // rounding does not build up during a drag.
    _zoom_start = current_view();
}

void TaveloPlotToolbar::zoom_drag(QMouseEvent* event)
{
    // A move event reports no button of its own, hence buttons(). Without an origin the drag did
    // not start in pan mode.
    if (!_zoom_origin || !(event->buttons() & Qt::RightButton))
        return;
    // Dragging right or up zooms in on that axis, left or down zooms out.
    const QPoint delta = event->pos() - *_zoom_origin;
    // 200 pixels make a factor of ten: 200 to the right give fx = 0.1, a tenth of the range, and
    // 60 give about a half. Pixel y grows downwards, hence the opposite sign in fy.
    const double fx = std::pow(10.0, -delta.x() / 200.0);
    const double fy = std::pow(10.0, delta.y() / 200.0);
    const QCPRange x = _zoom_start.x;
    const QCPRange y = _zoom_start.y;
    // The pressed point in the view the drag started from.
    const QRect rect = _canvas->axisRect()->rect();
    // With the rectangle's left edge at 50 and a width of 400, a press at 150 lies a quarter of
    // the way along; on a range of 0 to 80 that is cx = 20. The y value is counted down from the
    // upper end, since pixels start at the top.
    const double cx = x.lower + double(_zoom_origin->x() - rect.left()) / rect.width() * x.size();
    const double cy = y.upper - double(_zoom_origin->y() - rect.top()) / rect.height() * y.size();
    // Scaling the distances to cx keeps that point under the same pixel: with fx = 0.5, 0 to 80
    // about 20 becomes 10 to 50, and 20 is still a quarter of the way along.
    _canvas->xAxis->setRange(QCPRange(cx + (x.lower - cx) * fx, cx + (x.upper - cx) * fx));
    _canvas->yAxis->setRange(QCPRange(cy + (y.lower - cy) * fy, cy + (y.upper - cy) * fy));
    _canvas->replot(QCustomPlot::rpQueuedReplot);
}

TaveloPlotToolbar::View TaveloPlotToolbar::current_view() const
{
    return { _canvas->xAxis->range(), _canvas->yAxis->range() };
}

void TaveloPlotToolbar::show_view(const View& view)
{
    _canvas->xAxis->setRange(view.x);
    _canvas->yAxis->setRange(view.y);
    _canvas->replot(QCustomPlot::rpQueuedReplot);
}

void TaveloPlotToolbar::reset_history()
{
    _history = { current_view() };
    _position = 0;
}

void TaveloPlotToolbar::push_view()
{
    const View view = current_view();
    const View& shown = _history[_position];
    // A click that moved nothing adds no entry and keeps the views ahead.
    if (view.x == shown.x && view.y == shown.y)
        return;
    // A new view drops those ahead of the current one: with four views and _position 1, two are
    // kept, the new one is appended and _position becomes 2.
    _history.resize(_position + 1);
    _history << view;
    _position = _history.size() - 1;
}

// The later views stay in the history, so Forward still works after this.
void TaveloPlotToolbar::home()
{
    _position = 0;
    show_view(_history.first());
}

void TaveloPlotToolbar::back()
{
    if (_position > 0)
        show_view(_history[--_position]);
}

void TaveloPlotToolbar::forward()
{
    if (_position + 1 < _history.size())
        show_view(_history[++_position]);
}

void TaveloPlotToolbar::isometric_view()
{
    // The ranges change at once, so push_view() can read them before the replot, and Back undoes
    // the change.
    TaveloPlot::apply_equal_scale(_canvas);
    push_view();
    _canvas->replot(QCustomPlot::rpQueuedReplot);
}

void TaveloPlotToolbar::non_isometric_view()
{
    _canvas->rescale();
    // Unlike the isometric view, this one replaces the history: Home leads to it and Back has
    // nothing to return to.
    reset_history();
    _canvas->replot();
}

// These extensions have to match the branches of write_figure(), which throws for others.
QStringList TaveloPlotToolbar::figure_filters()
{
    return {
        QStringLiteral("Portable Network Graphics (*.png)"),
        QStringLiteral("Joint Photographic Experts Group (*.jpg *.jpeg)"),
        QStringLiteral("Portable Document Format (*.pdf)"),
        QStringLiteral("Scalable Vector Graphics (*.svg)"),
    };
}

namespace {

// Not owned: the Config has to outlive its use here, or be replaced through set_config(), which
// also accepts null.
Config* figure_config = nullptr;
FigureSize session_size;

FigureSize remembered_size()
{
    if (!figure_config)
        return session_size;
    return { figure_config->figure_width_mm, figure_config->figure_height_mm, figure_config->figure_dpi,
        figure_config->figure_keep_ratio };
}

void remember_size(const FigureSize& size)
{
    // Kept even when a Config is set, so the size is still known if that is later set to null.
    session_size = size;
    if (figure_config)
        figure_config->set_figure_size(size.width_mm, size.height_mm, size.dpi, size.keep_ratio);
}

}

void TaveloPlotToolbar::set_config(Config* config) { figure_config = config; }

double TaveloPlotToolbar::aspect_ratio() const
{
    // A canvas without a size yet falls back on its size hint, and 0.75 avoids a division by zero.
    // A canvas of 500 × 400 gives 0.8.
    const QSize size = _canvas->width() > 0 && _canvas->height() > 0 ? _canvas->size() : _canvas->sizeHint();
    return size.width() > 0 ? double(size.height()) / size.width() : 0.75;
}

FigureSize TaveloPlotToolbar::figure_size() const
{
    FigureSize size = remembered_size();
    // The remembered height is ignored here, as the plot's shape may have changed since: at a
    // ratio of 0.8 a width of 210 mm gives 168 mm.
    if (size.keep_ratio)
        size.height_mm = size.width_mm * aspect_ratio();
    return size;
}

void TaveloPlotToolbar::write_figure(const QString& path) const { write_figure(path, figure_size()); }

// The plot is laid out at the size it would have on a screen of the
// painting device's resolution, then drawn magnified to the pixels asked
// for: texts and lines keep their size on paper, not on the screen.
void TaveloPlotToolbar::write_figure(const QString& path, const FigureSize& size) const
{
    // Lower case makes "Plot.PNG" count as png.
    const QString ext = QFileInfo(path).suffix().toLower();
    const QSize pixels = size.pixels();
    bool written = false;
    if (ext == QLatin1String("png") || ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
        QImage image(pixels, QImage::Format_ARGB32);
        const double base = image.logicalDpiX() > 0 ? image.logicalDpiX() : 96.0;
        // At 300 dpi and a base of 96, a picture 2480 pixels wide is laid out 794 wide and
        // magnified about 3.12 times.
        const int width = std::max(1, int(std::lround(pixels.width() * base / size.dpi)));
        const int height = std::max(1, int(std::lround(pixels.height() * base / size.dpi)));
        image.fill(Qt::white);
        QCPPainter painter;
        // An image too large to allocate is null and begin() fails on it; written then stays false
        // and the error is thrown at the end.
        if (painter.begin(&image)) {
            painter.setMode(QCPPainter::pmNoCaching);
            // Pens of width zero would stay one pixel wide whatever the magnification, hair-thin
            // in a large picture; this mode gives them a width that scales.
            if (pixels.width() > width)
                painter.setMode(QCPPainter::pmNonCosmetic);
            painter.scale(double(pixels.width()) / width, double(pixels.height()) / height);
            _canvas->toPainter(&painter, width, height);
            painter.end();
            const int per_metre = int(std::lround(size.dpi / 0.0254));
            // 300 dpi is 11811 dots per metre. It is set after painting because the image's
            // logical resolution follows from it, and would enlarge the texts on top of the scale.
            image.setDotsPerMeterX(per_metre);
            image.setDotsPerMeterY(per_metre);
            written = image.save(path, ext == QLatin1String("png") ? "PNG" : "JPG");
        }
    } else if (ext == QLatin1String("pdf")) {
        // A document's page is measured in points.
        written = _canvas->savePdf(path, int(std::lround(size.width_mm / 25.4 * 72)),
            int(std::lround(size.height_mm / 25.4 * 72)), QCP::epNoCosmetic);
    } else if (ext == QLatin1String("svg")) {
        // The box and the generator's resolution share this base, so texts sized in points match
        // the millimetres: 210 mm become 794 units.
        const double base = 96.0;
        const QSize box(int(std::lround(size.width_mm / 25.4 * base)), int(std::lround(size.height_mm / 25.4 * base)));
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(box);
        svg.setViewBox(QRect(QPoint(0, 0), box));
        svg.setResolution(int(base));
        QCPPainter painter;
        written = painter.begin(&svg);
        if (written) {
            _canvas->toPainter(&painter, box.width(), box.height());
            // The generator writes its file when the painter ends, so the size is checked after
            // that; an empty file counts as a failure.
            written = painter.end() && QFileInfo(path).size() > 0;
        }
    } else {
        throw std::runtime_error(
            QStringLiteral("Format '%1' is not supported (supported formats: png, jpg, jpeg, pdf, svg)")
                .arg(ext)
                .toStdString());
    }
    // The export laid the plot out at the figure's size.
    _canvas->replot(QCustomPlot::rpQueuedReplot);
    // Thrown after the replot has been queued, so the screen gets its own layout back on failure
    // too.
    if (!written)
        throw std::runtime_error(QStringLiteral("Cannot write '%1'").arg(path).toStdString());
}

void TaveloPlotToolbar::save_figure()
{
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                              .filePath(_canvas->default_filename());
    const QStringList filters = figure_filters();
    QString selected = filters.first();
    const QString path
        = QFileDialog::getSaveFileName(this, QCoreApplication::translate("MainWindow_reach", "Select destination file"),
            start, filters.join(QStringLiteral(";;")), &selected);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    FigureSizeDialog dialog(figure_size(), aspect_ratio(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Remembered before the writing, so the choice is kept even if the file cannot be written.
    remember_size(dialog.value());
    // Qt does not support exceptions leaving a slot, so the errors of write_figure() end here in a
    // message.
    try {
        write_figure(path, dialog.value());
    } catch (const std::exception& error) {
        QMessageBox::critical(this, tr_toolbar("Error saving file"), QString::fromUtf8(error.what()), QMessageBox::Ok);
    }
}
