/*
 * Configures a table view from a header table and carries cell edits to the undo stack. setup()
 * has to follow the constructor, since it calls a virtual hook and hands the model to the view,
 * which then asks it for rows. Edits enter through push_edit(), where an exception becomes a
 * refusal shown on the view instead of a command. Undo and redo reset the views, while update()
 * only makes them lay out and read the cells again.
 */
#include "gui/framework/table/TaveloTableModel.h"

#include "core/tools/Logger.h"
#include "gui/framework/Refusal.h"
#include "gui/framework/table/TaveloTextDelegate.h"

#include <QHeaderView>
#include <QTableView>
#include <QUndoStack>

TaveloTableModel::TaveloTableModel(QTableView* table_view, const OrderedTexts& table_headers,
    QStringList editable_headers, QMap<QString, QAbstractItemDelegate*> delegates,
    std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo, QVariant opt_data, QStringList options,
    QObject* parent)
    : QAbstractTableModel(parent ? parent : table_view)
    , _table_view(table_view)
    , _table_headers(table_headers)
    , _headers(table_headers.keys())
    , _editable_headers(std::move(editable_headers))
    , _delegates(std::move(delegates))
    , _trad(std::move(trad))
    , _undo(undo)
    , _opt_data(std::move(opt_data))
    , _options(std::move(options))
    , _parent(parent)
{
}

void TaveloTableModel::setup()
{
    for (int column = 0; column < _headers.size(); ++column) {
        QAbstractItemDelegate* delegate = _delegates.value(_headers[column]);
        // A column without an entry gets a text delegate of its own, owned by the model because a
        // view does not take ownership of its delegates.
        if (!delegate)
            delegate = new TaveloTextDelegate(this);
        _table_view->setItemDelegateForColumn(column, delegate);
    }
    // The hook runs before the view gets the model: TaveloTableModelOf sets its list here, and its
    // rowCount() answers 0 until then.
    _setup_lst();
    _table_view->setModel(this);
    if (_options.contains(QLatin1String("rows_selection")))
        _table_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    _table_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    _table_view->setAlternatingRowColors(true);
    _table_view->resizeColumnsToContents();
}

Qt::ItemFlags TaveloTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (_editable_headers.contains(column_key(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

int TaveloTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _headers.size(); }

QVariant TaveloTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    return _table_headers.value(column_key(section)).value_or(QString());
}

QVariant TaveloTableModel::data(const QModelIndex&, int) const
{
    // Logged rather than raised: the views ask for every cell at each paint.
    logger::error(
        QStringLiteral("Method 'data' not implemented for class '%1'").arg(QLatin1String(metaObject()->className())));
    return QVariant();
}

bool TaveloTableModel::setData(const QModelIndex&, const QVariant&, int)
{
    logger::error(QStringLiteral("Method 'setData' not implemented for class '%1'")
                      .arg(QLatin1String(metaObject()->className())));
    return false;
}

// Undo and redo may change the number of rows: the views start afresh.
void TaveloTableModel::undo()
{
    // The reset opens before the stack touches the list, so that no view uses its old indexes
    // while rows come and go.
    beginResetModel();
    _undo->undo();
    endResetModel();
}

void TaveloTableModel::redo()
{
    beginResetModel();
    _undo->redo();
    endResetModel();
}

void TaveloTableModel::update()
{
    // Persistent indexes are not remapped here, so a selection stays on its row number: row 2
    // remains selected even if another element now sits there.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void TaveloTableModel::refresh()
{
    // A reset would drop the selection after each edit in the window.
    if (_table_view->verticalHeader()->count() == rowCount()) {
        // The vertical header still holds the row count the view last heard of. Equal counts need
        // only a new reading of the cells; 3 in the header against 4 in the list falls through to
        // the reset.
        update();
        return;
    }
    beginResetModel();
    endResetModel();
}

bool TaveloTableModel::push_edit(const QModelIndex& index, const std::function<std::unique_ptr<QUndoCommand>()>& make)
{
    try {
        // A null command means there is nothing to change: the stack stays as it is, but an
        // earlier refusal is still cleared. Otherwise release() hands the command over, as the
        // stack owns what is pushed.
        if (std::unique_ptr<QUndoCommand> command = make())
            _undo->push(command.release());
        clear_refusal(_table_view);
    } catch (const std::exception& error) {
        show_refused_edit(_table_view, error);
        logger::debug(current_stack_trace());
    }
    emit dataChanged(index, index);
    return true;
}
