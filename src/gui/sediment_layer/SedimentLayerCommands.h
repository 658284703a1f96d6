#pragma once

#include "core/geometry/Reach.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "gui/framework/table/Commands.h"
#include "gui/framework/table/ModelListOps.h"

#include <QUndoCommand>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The tables show the sets and layers through these fields; their edits go
// through the commands below, which swap the stored values, so that undo
// gives an unnamed set or layer its displayed name back.
template <> struct ListOps<SedimentLayerList> : ModelListOps<SedimentLayerList> {
    static QVariant field(const Element& e, const QString& key);
    static void set_field(const Element& e, const QString& key, const QVariant& value);
};

// A set is the list of its layers.
template <> struct ListOps<SedimentLayer> {
    using Element = LayerPtr;

    static int size(const SedimentLayer& sl) { return sl.len(); }
    static Element get(const SedimentLayer& sl, int i) { return sl.get(i); }
    static void set(SedimentLayer& sl, int i, const Element& e) { sl.set(i, e); }
    static void insert(SedimentLayer& sl, int i, const Element& e) { sl.insert(i, e); }
    static Element new_at(SedimentLayer& sl, int i) { return sl.new_(i); }
    static void remove(SedimentLayer& sl, const QVector<Element>& layers)
    {
        sl.delete_(std::vector<Element>(layers.begin(), layers.end()));
    }
    // A set keeps its layers in the order its user stacks them.
    static void sort(SedimentLayer& sl, bool reverse);
    static void move_up(SedimentLayer& sl, int i) { sl.move_up(i); }
    static void move_down(SedimentLayer& sl, int i) { sl.move_down(i); }

    static QVariant field(const Element& e, const QString& key);
    static void set_field(const Element& e, const QString& key, const QVariant& value);
};

namespace sediment_layer {

// One stored value of an element, through its getter and setter.
template <auto Get, auto Set> class SetValueCommand : public QUndoCommand {
    template <class E, class R> static E element_of(R (E::*)() const);

public:
    using Element = decltype(element_of(Get));
    using Value = std::decay_t<decltype((std::declval<const Element&>().*Get)())>;

    SetValueCommand(std::shared_ptr<Element> element, Value value)
        : _element(std::move(element))
        , _old(((*_element).*Get)())
        , _new(std::move(value))
    {
    }

    void redo() override { ((*_element).*Set)(_new); }
    void undo() override { ((*_element).*Set)(_old); }

private:
    std::shared_ptr<Element> _element;
    Value _old;
    Value _new;
};

using SetNameCommand = SetValueCommand<&SedimentLayer::stored_name, &SedimentLayer::set_name>;
using SetCommentCommand = SetValueCommand<&SedimentLayer::comment, &SedimentLayer::set_comment>;

namespace layer {
using SetNameCommand = SetValueCommand<&Layer::stored_name, &Layer::set_name>;
using SetHeightCommand = SetValueCommand<&Layer::height, &Layer::set_height>;
using SetD50Command = SetValueCommand<&Layer::d50, &Layer::set_d50>;
using SetSigmaCommand = SetValueCommand<&Layer::sigma, &Layer::set_sigma>;
using SetCriticalConstraintCommand = SetValueCommand<&Layer::critical_constraint, &Layer::set_critical_constraint>;
}

// The set of a cross-section, or a point's own set; undo puts back the
// point's own set as it was, even when it equals its cross-section's.
class SetSLCommand : public QUndoCommand {
public:
    SetSLCommand(ProfileXYZPtr profile, SedimentLayerPtr sl);
    SetSLCommand(PointXYZPtr point, SedimentLayerPtr sl);
    void redo() override;
    void undo() override;

private:
    ProfileXYZPtr _profile;
    PointXYZPtr _point;
    SedimentLayerPtr _old;
    SedimentLayerPtr _new;
};

// One set (or none) for every cross-section of a reach; the points' own
// sets stay as they are.
class ApplySLCommand : public QUndoCommand {
public:
    ApplySLCommand(std::shared_ptr<Reach> reach, SedimentLayerPtr sl);
    void redo() override;
    void undo() override;

private:
    std::vector<std::pair<ProfileXYZPtr, SedimentLayerPtr>> _old;
    SedimentLayerPtr _new;
};

}
