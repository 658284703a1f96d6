#pragma once

#include "core/model/friction/FrictionList.h"
#include "gui/framework/table/ModelListOps.h"
#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloTableModelOf.h"

class River;
class RiverReach;

// Zones have no keyed fields: the table reads and writes their KPs by key,
// the coefficient pairs go through the model's own commands.
template <> struct ListOps<FrictionList> : ModelListOps<FrictionList> {
    static QVariant field(const Element& e, const QString& key);
    static void set_field(const Element& e, const QString& key, const QVariant& value);
};

namespace friction {

// The first redo makes the zone and attaches it to the reach, which gives
// it the reach's KP range; later redos put that same zone back.
class AddCommand : public QUndoCommand {
public:
    AddCommand(RiverReach* reach, int row);

    void redo() override;
    void undo() override;

private:
    RiverReach* _reach;
    int _row;
    FrictionPtr _zone;
};

// The coefficient cells choose "Not defined" or one of the study's pairs by
// its text form, in list order.
class ComboBoxDelegate : public TaveloComboBoxDelegate {
    Q_OBJECT
public:
    ComboBoxDelegate(const River* river, QString not_defined, QObject* parent = nullptr);

    QStringList choices(const QModelIndex& index) const override;

private:
    const River* _river;
    QString _not_defined;
};

}

// The friction zones of one reach: KPs edited as reals (the zone refuses
// one outside the reach), coefficient pairs chosen by their text.
class FrictionTableModel : public TaveloTableModelOf<FrictionList> {
public:
    FrictionTableModel(RiverReach* reach, const River* river, QTableView* table_view,
        const OrderedTexts& table_headers, QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad,
        QObject* parent = nullptr);

    void add(int row);

protected:
    QVariant display(const Element& element, const QString& key) const override;
    std::unique_ptr<QUndoCommand> make_set_command(int row, const QString& key, const QVariant& value) override;
    // Zones have no name: by begin KP, equal KPs keeping their order.
    SortCommand<FrictionList>::Sorter sorter() const override;

private:
    RiverReach* _reach;
    const River* _river;
    QString _not_defined;
};
