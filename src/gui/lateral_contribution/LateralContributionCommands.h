#pragma once

#include "core/model/lateral_contribution/LateralContributionList.h"
#include "gui/framework/table/Commands.h"
#include "gui/framework/table/ListOps.h"

#include <QString>
#include <QUndoCommand>
#include <memory>
#include <stdexcept>

// One sub-list of the study's lateral contributions, as the table
// framework sees a list.
struct LateralContributionTab {
    std::shared_ptr<LateralContributionList> list;
    QString tab;
};

template <> struct ListOps<LateralContributionTab> {
    using Element = LateralContributionPtr;

    static int size(const LateralContributionTab& t) { return t.list->len(t.tab); }
    static Element get(const LateralContributionTab& t, int i) { return t.list->get(t.tab, i); }
    static void set(LateralContributionTab& t, int i, const Element& e) { t.list->set(t.tab, i, e); }
    static void insert(LateralContributionTab& t, int i, const Element& e) { t.list->insert(t.tab, i, e); }
    static Element new_at(LateralContributionTab& t, int i) { return t.list->new_(t.tab, i); }
    static void remove(LateralContributionTab& t, const QVector<Element>& elements)
    {
        t.list->delete_(t.tab, std::vector<Element>(elements.begin(), elements.end()));
    }
    // Stable, by displayed name.
    static void sort(LateralContributionTab& t, bool reverse)
    {
        t.list->sort(t.tab, reverse,
            [](const LateralContribution& a, const LateralContribution& b) { return a.name() < b.name(); });
    }
    static void move_up(LateralContributionTab& t, int i) { t.list->move_up(t.tab, i); }
    static void move_down(LateralContributionTab& t, int i) { t.list->move_down(t.tab, i); }

    // The type is its code, the reach its name (empty without one).
    static QVariant field(const Element& e, const QString& key)
    {
        if (key == QLatin1String("name"))
            return e->name();
        if (key == QLatin1String("type"))
            return e->lctype();
        if (key == QLatin1String("edge"))
            return e->has_edge() ? e->edge()->name() : QString();
        if (key == QLatin1String("begin_kp"))
            return e->begin_kp();
        if (key == QLatin1String("end_kp"))
            return e->end_kp();
        return QVariant();
    }
    // The type and the reach are no plain fields: they have their commands.
    static void set_field(const Element& e, const QString& key, const QVariant& value)
    {
        if (key == QLatin1String("name"))
            e->set_name(value.toString());
        else if (key == QLatin1String("begin_kp"))
            e->set_begin_kp(value.toDouble());
        else if (key == QLatin1String("end_kp"))
            e->set_end_kp(value.toDouble());
        else
            throw std::invalid_argument("a lateral contribution has no settable field '" + key.toStdString() + "'");
    }
};

namespace lateral_contribution {

// The converted contribution takes the row; undo puts the very same old
// object back, so its open editor stays valid.
class SetTypeCommand : public QUndoCommand {
public:
    SetTypeCommand(std::shared_ptr<LateralContributionTab> tab, int row, LateralContributionPtr converted);
    void redo() override;
    void undo() override;

private:
    std::shared_ptr<LateralContributionTab> _tab;
    int _row;
    LateralContributionPtr _old;
    LateralContributionPtr _new;
};

// A new reach resets the KPs to its range; undo gives back the old reach
// and the KPs the contribution had on it, not that reach's whole range.
class SetEdgeCommand : public QUndoCommand {
public:
    SetEdgeCommand(LateralContributionPtr contribution, RiverReachPtr edge);
    void redo() override;
    void undo() override;

private:
    LateralContributionPtr _contribution;
    RiverReachPtr _old;
    RiverReachPtr _new;
    double _old_begin;
    double _old_end;
};

}
