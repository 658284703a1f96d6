/*
 * Edits a cell as plain text in a line edit; the text is committed to the model unconverted, so
 * checking it is the model's work.
 */
#include "gui/framework/table/TaveloTextDelegate.h"

#include <QLineEdit>

QWidget* TaveloTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new QLineEdit(parent);
}

void TaveloTextDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The display role, because TaveloTableModelOf::data answers no other.
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
}

void TaveloTextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void TaveloTextDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
