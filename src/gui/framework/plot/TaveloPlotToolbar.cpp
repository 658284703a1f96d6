/*
 * Builds the buttons of a plot's toolbar and turns clicks and the canvas's mouse signals into axis
 * ranges. Views, pairs of x and y ranges, sit in _history, with _position marking the current one:
 * push_view adds a view, while back, forward and home only move the position and redisplay through
 * show_view. Pan and zoom are exclusive modes that set_mode applies to the canvas; in pan mode
 * zoom_press and zoom_drag add a right-button zoom. Export asks for a path in save_figure and
 * picks the writer by suffix in write_figure.
 */
#include "gui/framework/plot/TaveloPlotToolbar.h"

#include "gui/framework/UiLoader.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlot.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyle>
#include <QSvgGenerator>
#include <cmath>
#include <stdexcept>

namespace {

QString tr_toolbar(const char* text) { return QCoreApplication::translate("Toolbar", text); }

QIcon icon_file(const QString& file) { return QIcon(UiLoader::icon_path(file)); }

}

// Only the groups named in items are built; _pan and _zoom stay null without "move" and "zoom",
// which is why the other methods test them before use. Names that match no group are ignored.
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
        // The triggered signal comes from a user's click and not from setChecked, so set_mode can
        // uncheck the other button without being called again.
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
    // Gives the history its first entry and moves _position from -1 to 0; push_view and home index
    // the history without testing that it is filled.
    reset_history();
}

QAction* TaveloPlotToolbar::add_entry(const QString& text, const QString& tip, const QIcon& icon)
{
    QAction* action = addAction(icon, text);
    action->setToolTip(tip);
    return action;
}

// Clicking the active button again unchecks it and leaves both modes off: dragging, wheel zoom and
// the selection rectangle are then disabled.
void TaveloPlotToolbar::set_mode(QAction* checked)
{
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
    // zoom_drag computes from this saved view at each move, so rounding does not build up and
    // returning to the pressed point restores the starting ranges.
    _zoom_start = current_view();
}

void TaveloPlotToolbar::zoom_drag(QMouseEvent* event)
{
    if (!_zoom_origin || !(event->buttons() & Qt::RightButton))
        return;
    // Dragging right or up zooms in on that axis, left or down zooms out.
    const QPoint delta = event->pos() - *_zoom_origin;
    // A drag of 200 pixels is a factor of ten: 200 to the right gives fx = 0.1, a range ten times
    // narrower. Pixel y grows downwards, so the sign differs and 200 down gives fy = 10.
    const double fx = std::pow(10.0, -delta.x() / 200.0);
    const double fy = std::pow(10.0, delta.y() / 200.0);
    const QCPRange x = _zoom_start.x;
    const QCPRange y = _zoom_start.y;
    // The pressed point in the view the drag started from.
    const QRect rect = _canvas->axisRect()->rect();
    // With a range of 0 to 10 and an axis rect starting at pixel 50 and 500 wide, a press at 150
    // gives cx = 2. With fx = 0.1 the new range is 1.8 to 2.8, and 2 is still a fifth of the way
    // along, under the same pixel.
    const double cx = x.lower + double(_zoom_origin->x() - rect.left()) / rect.width() * x.size();
    const double cy = y.upper - double(_zoom_origin->y() - rect.top()) / rect.height() * y.size();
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
    // This refers into _history, so it must not be read after the resize below.
    const View& shown = _history[_position];
    // Unchanged ranges, as after a plain click, add no entry and keep the views ahead for forward.
    if (view.x == shown.x && view.y == shown.y)
        return;
    // Views ahead of the current one are dropped: with A, B, C and position 0, a new view D leaves
    // A, D and position 1.
    _history.resize(_position + 1);
    _history << view;
    _position = _history.size() - 1;
}

// The later views stay in the history, so forward still works after home.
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
    TaveloPlot::apply_equal_scale(_canvas);
    push_view();
    _canvas->replot(QCustomPlot::rpQueuedReplot);
}

void TaveloPlotToolbar::non_isometric_view()
{
    _canvas->rescale();
    // The rescaled view becomes the new home, and the earlier views can no longer be reached.
    reset_history();
    _canvas->replot();
}

QStringList TaveloPlotToolbar::figure_filters()
{
    return {
        QStringLiteral("Portable Network Graphics (*.png)"),
        QStringLiteral("Joint Photographic Experts Group (*.jpg *.jpeg)"),
        QStringLiteral("Portable Document Format (*.pdf)"),
        QStringLiteral("Scalable Vector Graphics (*.svg)"),
    };
}

void TaveloPlotToolbar::write_figure(const QString& path) const
{
    // Lower case lets "plot.PNG" match; a name without a suffix gives an empty text and ends in
    // the unsupported-format exception.
    const QString ext = QFileInfo(path).suffix().toLower();
    bool written = false;
    if (ext == QLatin1String("png")) {
        written = _canvas->savePng(path);
    } else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
        written = _canvas->saveJpg(path);
    } else if (ext == QLatin1String("pdf")) {
        written = _canvas->savePdf(path);
    } else if (ext == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(_canvas->size());
        svg.setViewBox(QRect(QPoint(0, 0), _canvas->size()));
        QCPPainter painter;
        written = painter.begin(&svg);
        if (written) {
            _canvas->toPainter(&painter, _canvas->width(), _canvas->height());
            // end() has to come before the size test because it finishes the file; an empty file
            // counts as a failure.
            written = painter.end() && QFileInfo(path).size() > 0;
        }
    } else {
        throw std::runtime_error(
            QStringLiteral("Format '%1' is not supported (supported formats: png, jpg, jpeg, pdf, svg)")
                .arg(ext)
                .toStdString());
    }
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
    if (path.isEmpty())
        return;
    try {
        write_figure(path);
    } catch (const std::exception& error) {
        // write_figure encodes its messages with toStdString, which gives UTF-8, so what() is
        // decoded the same way.
        QMessageBox::critical(this, tr_toolbar("Error saving file"), QString::fromUtf8(error.what()), QMessageBox::Ok);
    }
}
