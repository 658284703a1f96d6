/*
 * Edits a cell with a drop-down list that commits and closes the moment another name is chosen,
 * rather than when focus leaves.
 */
#include "gui/framework/table/TaveloComboBoxDelegate.h"

#include <QComboBox>
#include <QSignalBlocker>

QWidget* TaveloComboBoxDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* combo = new QComboBox(parent);
    combo->addItems(choices(index));
    // Connected after addItems, whose selection of the first item would otherwise be committed at
    // once.
    connect(combo, &QComboBox::currentTextChanged, this, [this, combo] {
        auto* self = const_cast<TaveloComboBoxDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void TaveloComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // Without the blocker, showing the cell's current text would count as a choice and close the
    // editor.
    const QSignalBlocker quiet(combo);
    combo->setCurrentText(index.data(Qt::DisplayRole).toString());
}

void TaveloComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

void TaveloComboBoxDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
