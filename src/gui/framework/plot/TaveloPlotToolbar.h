#pragma once

#include <QStringList>
#include <QToolBar>
#include <QVector>
#include <optional>
#include <qcustomplot.h>

class Config;
class QLabel;
class TaveloCanvas;
struct FigureSize;

// Navigation of one canvas: home, back and forward through the views, pan,
// zoom to a rectangle, isometric or tight axes, and figure export. The
// groups always come in the same order, whatever the order asked for.
class TaveloPlotToolbar : public QToolBar {
    Q_OBJECT
public:
    TaveloPlotToolbar(TaveloCanvas* canvas, QWidget* parent = nullptr,
        const QStringList& items
        = { QStringLiteral("home"), QStringLiteral("move"), QStringLiteral("zoom"), QStringLiteral("save") });

    // The file types the canvas writes, as dialog filters, PNG first.
    static QStringList figure_filters();
    // Writes the figure in the format of the file's extension, at the
    // size of the last figure saved; throws std::runtime_error when it
    // cannot.
    void write_figure(const QString& path) const;
    // At that size on paper: a picture of that many pixels at that
    // resolution, a document or a drawing of that size.
    void write_figure(const QString& path, const FigureSize& size) const;
    // The last size chosen (A4 width at 300 dpi at first), its height
    // along the plot's proportions when they are kept.
    FigureSize figure_size() const;
    // The plot's height / width on screen.
    double aspect_ratio() const;
    // Where the figure size is remembered; none keeps it for the session.
    static void set_config(Config* config);

    // The current view becomes the only one of the history.
    void reset_history();
    void home();
    void back();
    void forward();
    void isometric_view();
    void non_isometric_view();
    void save_figure();

private:
    struct View {
        QCPRange x;
        QCPRange y;
    };
    View current_view() const;
    void show_view(const View& view);
    void push_view();
    // In pan mode a right drag zooms the axes about the pressed point.
    void zoom_press(QMouseEvent* event);
    void zoom_drag(QMouseEvent* event);
    void set_mode(QAction* checked);
    QAction* add_entry(const QString& text, const QString& tip, const QIcon& icon);

    TaveloCanvas* _canvas;
    QStringList _items;
    QVector<View> _history;
    int _position = -1;
    QAction* _pan = nullptr;
    QAction* _zoom = nullptr;
    QLabel* _coordinates;
    std::optional<QPoint> _zoom_origin;
    View _zoom_start;
};
