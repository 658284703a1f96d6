#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// The pattern of the cells that choose among names: an editor derives and
// gives the current choices, in the model's order. Choosing commits at once.
class TaveloComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    virtual QStringList choices(const QModelIndex& index) const = 0;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
