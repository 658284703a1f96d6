#pragma once

#include "core/checker/AbstractModelChecker.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWidget.h"

#include <QQueue>
#include <QStringList>

class Config;
class QStandardItemModel;
class QTimer;

// The checks tab: every check of the study and of every solver type, one
// row per modelling area and one column per solver. Checks of the areas
// that changed are queued and run one per turn of the event loop on the
// live study, so no edit can happen while a check reads the model.
class WidgetChecker : public TaveloWidget {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "MainWindowTabCheckers";
    static constexpr const char* _tavelo_name = "WidgetChecker";
    static QVector<FormObject> form_objects();

    WidgetChecker(Study* study, Config* config, QWidget* parent = nullptr);

    Study* study() const { return _study; }
    void set_study(Study* study) { _study = study; }
    void update(Modules modules);

    const Checkers& checkers() const { return _checkers; }
    // "study", then the registered solver type keys.
    const QStringList& columns() const { return _columns; }
    // The checks of one cell and their combined status.
    Checkers cell_checkers(Modules area, const QString& column) const;
    checker::STATUS cell_status(Modules area, const QString& column) const;
    int queued() const { return _queue.size(); }

signals:
    void progress();

private:
    void run_next();
    void update_table();
    void update_current();
    void update_errors();

    Study* _study;
    Checkers _checkers;
    QStringList _columns;
    QQueue<CheckerPtr> _queue;
    QTimer* _worker;
    QStandardItemModel* _table;
    QStandardItemModel* _current;
    QStandardItemModel* _errors;
};
