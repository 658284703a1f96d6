#pragma once

#include <QString>
#include <QStyledItemDelegate>

// Time cells: a duration editor (days and time of day) in the "time" mode,
// a date-and-time editor otherwise; the committed value is whole seconds
// (a duration, or seconds since 1970-01-01 UTC of the local date).
class TaveloExTimeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TaveloExTimeDelegate(const QString& mode, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool duration() const { return _mode == QLatin1String("time"); }
    QString _mode;
};
