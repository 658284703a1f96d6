#pragma once

#include "core/model/solver_parameters/SolverParametersList.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"
#include "gui/framework/table/ModelListOps.h"
#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloTableModelOf.h"

template <> struct ListOps<SolverParametersList> : ModelListOps<SolverParametersList> {
};

class ParamTranslate : public MainTranslate {
public:
    ParamTranslate();
};

// The parameters of one solver type: labels instead of names, the yes/no
// texts in the user's words.
class SolverParametersTableModel : public TaveloTableModelOf<SolverParametersList> {
public:
    SolverParametersTableModel(std::shared_ptr<SolverParametersList> data, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad);

    // The stored value for an entered text: the exact translated words
    // Yes, No, Y and N stand for "yes", "no", "y" and "n".
    static QString stored_value(const QString& entered);
    // The shown text of a stored value.
    static QString shown_value(const QString& stored);

    // The words a row chooses among, in the user's language; empty for a
    // row typed freely.
    QStringList choices(int row) const;

protected:
    QVariant display(const Element& element, const QString& key) const override;
    // A time that is no duration, or a time step that is no number, is
    // refused here with its reason, before any command is built.
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;
};

// The value cells: a list of the row's choices where it has some (the
// computation), the text editor everywhere else.
class ParameterValueDelegate : public TaveloComboBoxDelegate {
    Q_OBJECT
public:
    using TaveloComboBoxDelegate::TaveloComboBoxDelegate;

    QStringList choices(const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// One tab per registered solver type, each with its own table and undo
// stack; the window's undo keys act on the current tab.
class SolverParametersWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "SolverParameters";
    static constexpr const char* _tavelo_name = "Solver parameters";
    static QVector<FormObject> form_objects();

    SolverParametersWindow(Study* study, QWidget* parent = nullptr);
    // The stacks, children of the window, clear themselves as they go,
    // after this object is gone: they must no longer tell it.
    ~SolverParametersWindow() override;

    // The table model of a solver type, or null.
    SolverParametersTableModel* model(const QString& type) const { return _models.value(type); }
    SolverParametersTableModel* current_model() const;
    QUndoStack* undo_stack_of(const QString& type) const { return _stacks.value(type); }
    QUndoStack* current_undo_stack() const override;

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;

private:
    QMap<QString, SolverParametersTableModel*> _models;
    QMap<QString, QUndoStack*> _stacks;
};
