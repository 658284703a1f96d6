/*
 * Opens one of two time editors, chosen by duration(), fills it from the cell's display text and
 * hands whole seconds back to the model.
 */
#include "gui/framework/table/TaveloExTimeDelegate.h"

#include "gui/framework/TaveloExtendedDateTimeEdit.h"
#include "gui/framework/TaveloExtendedTimeEdit.h"

TaveloExTimeDelegate::TaveloExTimeDelegate(const QString& mode, QObject* parent)
    : QStyledItemDelegate(parent)
    , _mode(mode)
{
}

QWidget* TaveloExTimeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The casts give both branches the common type that the conditional operator needs.
    QWidget* editor = duration() ? static_cast<QWidget*>(new TaveloExtendedTimeEdit(parent))
                                 : static_cast<QWidget*>(new TaveloExtendedDateTimeEdit(parent));
    // Without a filled background the cell's own text could show through the editor.
    editor->setAutoFillBackground(true);
    return editor;
}

void TaveloExTimeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // static_cast checks nothing at run time, so this test must give the same answer as the one in
    // createEditor.
    if (duration())
        static_cast<TaveloExtendedTimeEdit*>(editor)->set_time(text);
    else
        static_cast<TaveloExtendedDateTimeEdit*>(editor)->set_time(text);
}

void TaveloExTimeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const qint64 seconds = duration() ? static_cast<TaveloExtendedTimeEdit*>(editor)->get_time()
                                      : static_cast<TaveloExtendedDateTimeEdit*>(editor)->get_time().toSecsSinceEpoch();
    model->setData(index, seconds, Qt::EditRole);
}

void TaveloExTimeDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
