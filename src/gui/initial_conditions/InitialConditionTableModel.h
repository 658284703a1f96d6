#pragma once

#include "core/model/initial_conditions/InitialConditions.h"
#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloTableModelOf.h"
#include "gui/initial_conditions/GenerateCommand.h"

class RiverReach;

// The rows of a reach's initial conditions are named as the other model
// lists' elements, but their list counts with len() and removes std::vector.
template <> struct ListOps<InitialConditions> {
    using Element = InitialConditions::Row;

    static int size(const InitialConditions& list) { return list.len(); }
    static Element get(const InitialConditions& list, int i) { return list.get(i); }
    static void set(InitialConditions& list, int i, const Element& e) { list.set(i, e); }
    static void insert(InitialConditions& list, int i, const Element& e) { list.insert(i, e); }
    static Element new_at(InitialConditions& list, int i) { return list.new_(i); }
    static void remove(InitialConditions& list, const QVector<Element>& elements)
    {
        list.delete_(std::vector<Element>(elements.begin(), elements.end()));
    }
    static void sort(InitialConditions& list, bool reverse) { list.sort(reverse); }
    static void move_up(InitialConditions& list, int i) { list.move_up(i); }
    static void move_down(InitialConditions& list, int i) { list.move_down(i); }

    static QVariant field(const Element& e, const QString& key) { return e->get(key); }
    static void set_field(const Element& e, const QString& key, const QVariant& value) { e->set(key, value); }
};

// The KP cell chooses among the KPs of the reach's cross-sections, in reach
// order, each written so that it reads back as exactly that KP: the row
// then finds its cross-section's bed.
class KpComboBoxDelegate : public TaveloComboBoxDelegate {
    Q_OBJECT
public:
    KpComboBoxDelegate(const RiverReach* reach, QObject* parent = nullptr);

    QStringList choices(const QModelIndex& index) const override;
    // The row's own KP is chosen when a cross-section has it, none otherwise,
    // so that any choice is a change.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    const RiverReach* _reach;
};

// Every value with 4 decimals; all four columns are edited as reals.
class InitialConditionTableModel : public TaveloTableModelOf<InitialConditions> {
public:
    InitialConditionTableModel(std::shared_ptr<InitialConditions> data, QTableView* table_view,
        const OrderedTexts& table_headers, QAbstractItemDelegate* kp_delegate, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad);

    // Pushes the generator's command; its error passes through with
    // nothing pushed and the rows unchanged.
    void generate(GenerateCommand::Generator generator);

protected:
    QVariant display(const Element& element, const QString& key) const override;
};
