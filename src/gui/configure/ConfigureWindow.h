#pragma once

#include "core/config/Config.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

#include <memory>
#include <vector>

class DefaultStricklerList;
class QStandardItemModel;
template <class List> class TaveloTableModelOf;

class ConfigureTranslate : public MainTranslate {
public:
    ConfigureTranslate();
};

// The user configuration: solvers, default Strickler coefficients, backup,
// editor command and language, edited on copies that reach the
// configuration only on OK. Ctrl+G flips the hidden debug switch at once.
class ConfigureWindow : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "ConfigureDialog";
    static constexpr const char* _tavelo_name = "Configure";
    static QVector<FormObject> form_objects();

    explicit ConfigureWindow(Config* config, QWidget* parent = nullptr);
    ~ConfigureWindow() override;

    const std::vector<ConfigSolverPtr>& solvers() const { return _solvers; }
    TaveloTableModelOf<DefaultStricklerList>* stricklers_model() const { return _stricklers_model; }

    void add_solver();
    void edit_solver();
    void delete_solver();
    void add_strickler();
    void delete_strickler();
    void sort_stricklers();
    void toggle_debug();

    void accept() override;

signals:
    void debug_toggled();

private:
    void update_solver_table();
    QVector<int> selected_solver_rows() const;

    std::vector<ConfigSolverPtr> _solvers;
    std::shared_ptr<DefaultStricklerList> _stricklers;
    QStandardItemModel* _solver_model;
    TaveloTableModelOf<DefaultStricklerList>* _stricklers_model;
};
