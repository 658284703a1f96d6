#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QVector>
#include <qcustomplot.h>

// The names of many points written at their coordinates, as one item: a
// text item per point would make a large cross-section slow to draw.
// Each name's lower left corner sits on its point.
class PointNameLabels : public QCPAbstractItem {
    Q_OBJECT
public:
    PointNameLabels(QCustomPlot* plot, QVector<double> x, QVector<double> y, QStringList names, const QFont& font,
        const QColor& color);

    int count() const { return _names.size(); }
    QString name(int i) const { return _names.value(i); }
    QPointF coords(int i) const { return { _x.value(i), _y.value(i) }; }

    double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details = nullptr) const override;

protected:
    void draw(QCPPainter* painter) override;

private:
    QVector<double> _x;
    QVector<double> _y;
    QStringList _names;
    QFont _font;
    QColor _color;
};
