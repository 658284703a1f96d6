#include "gui/framework/table/TaveloListModel.h"

#include "core/tools/Logger.h"

#include <QListView>
#include <QUndoStack>

TaveloListModel::TaveloListModel(QListView* list_view, std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo,
    QVariant opt_data, QStringList options, QObject* parent)
    : QAbstractListModel(parent ? parent : list_view)
    , _list_view(list_view)
    , _trad(std::move(trad))
    , _undo(undo)
    , _opt_data(std::move(opt_data))
    , _options(std::move(options))
    , _parent(parent)
{
}

void TaveloListModel::setup() { _list_view->setModel(this); }

int TaveloListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant TaveloListModel::data(const QModelIndex&, int) const
{
    // Logged rather than raised: the views ask for every cell at each paint.
    logger::error(
        QStringLiteral("Method 'data' not implemented for class '%1'").arg(QLatin1String(metaObject()->className())));
    return QVariant();
}

void TaveloListModel::undo()
{
    _undo->undo();
    update();
}

void TaveloListModel::redo()
{
    _undo->redo();
    update();
}

// The number of rows may have changed: the view starts afresh.
void TaveloListModel::update()
{
    beginResetModel();
    endResetModel();
}
