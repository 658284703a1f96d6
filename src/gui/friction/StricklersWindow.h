#pragma once

#include "core/model/stricklers/StricklersList.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"
#include "gui/framework/table/ModelListOps.h"
#include "gui/framework/table/TaveloTableModelOf.h"

template <> struct ListOps<StricklersList> : ModelListOps<StricklersList> {
    static QVariant field(const Element& e, const QString& key);
    static void set_field(const Element& e, const QString& key, const QVariant& value);
};

// The coefficients written as the friction editor's choices write them.
class StricklersTableModel : public TaveloTableModelOf<StricklersList> {
public:
    using TaveloTableModelOf::TaveloTableModelOf;

protected:
    QVariant display(const Element& element, const QString& key) const override;
};

class StricklersTranslate : public MainTranslate {
public:
    StricklersTranslate();
};

// The study's coefficient pairs beside the configuration's defaults; both
// tables edit in place and share one undo stack. Adding, deleting and
// sorting are for the study's pairs only.
class StricklersWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "Stricklers";
    static constexpr const char* _tavelo_name = "Stricklers";
    static QVector<FormObject> form_objects();

    StricklersWindow(Study* study, Config* config, QWidget* parent = nullptr);
    ~StricklersWindow() override;

    StricklersTableModel* study_model() const { return _study_table; }
    StricklersTableModel* app_model() const { return _app_table; }

    void add();
    void delete_();
    void sort();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;

private:
    StricklersTableModel* make_model(std::shared_ptr<StricklersList> list, const char* view_name);

    StricklersTableModel* _study_table;
    StricklersTableModel* _app_table;
};
