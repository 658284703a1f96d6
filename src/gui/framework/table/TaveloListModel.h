#pragma once

#include "gui/framework/TaveloTranslate.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QVariant>
#include <memory>

class QListView;
class QUndoStack;

// The base of the simple list editors (one column of names).
class TaveloListModel : public QAbstractListModel {
    Q_OBJECT
public:
    TaveloListModel(QListView* list_view, std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo,
        QVariant opt_data = QVariant(), QStringList options = {}, QObject* parent = nullptr);

    // Sets the model on the view once the derived model can count its rows.
    void setup();

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    virtual void undo();
    virtual void redo();
    virtual void update();

protected:
    QListView* _list_view;
    std::shared_ptr<const TaveloTranslate> _trad;
    QUndoStack* _undo;
    QVariant _opt_data;
    QStringList _options;
    QObject* _parent;
};
