/*
 * Reads the fields that the set and layer tables show, and changes which set a cross-section or a
 * point refers to in a way that can be undone. Each command records the old references when it is
 * built, so it must be created before the change is made.
 */
#include "gui/sediment_layer/SedimentLayerCommands.h"

#include "core/tools/DecimalText.h"

#include <stdexcept>

namespace {

[[noreturn]] void not_a_plain_field(const QString& key)
{
    throw std::logic_error("sediment field '" + key.toStdString() + "' is set through its command");
}

}

QVariant ListOps<SedimentLayerList>::field(const Element& e, const QString& key)
{
    if (key == QLatin1String("name"))
        return e->name();
    if (key == QLatin1String("comment"))
        return e->comment();
    return QVariant();
}

void ListOps<SedimentLayerList>::set_field(const Element&, const QString& key, const QVariant&)
{
    not_a_plain_field(key);
}

void ListOps<SedimentLayer>::sort(SedimentLayer&, bool) { throw std::logic_error("layers are not sorted"); }

QVariant ListOps<SedimentLayer>::field(const Element& e, const QString& key)
{
    if (key == QLatin1String("name"))
        return e->name();
    if (key == QLatin1String("height"))
        return decimal_text(e->height());
    if (key == QLatin1String("d50"))
        return decimal_text(e->d50());
    if (key == QLatin1String("sigma"))
        return decimal_text(e->sigma());
    if (key == QLatin1String("critical_constraint"))
        return decimal_text(e->critical_constraint());
    return QVariant();
}

void ListOps<SedimentLayer>::set_field(const Element&, const QString& key, const QVariant&) { not_a_plain_field(key); }

namespace sediment_layer {

// The old set is read through the member because the parameter has been moved from by then. This
// relies on _profile being declared before _old.
SetSLCommand::SetSLCommand(ProfileXYZPtr profile, SedimentLayerPtr sl)
    : _profile(std::move(profile))
    , _old(_profile->sl())
    , _new(std::move(sl))
{
}

// Takes own_sl() and not sl(), which may return the cross-section's set; undo would then pin that
// set to a point that had none.
SetSLCommand::SetSLCommand(PointXYZPtr point, SedimentLayerPtr sl)
    : _point(std::move(point))
    , _old(_point->own_sl())
    , _new(std::move(sl))
{
}

void SetSLCommand::redo()
{
    if (_profile)
        _profile->set_sl(_new);
    else
        _point->set_sl(_new);
}

void SetSLCommand::undo()
{
    if (_profile)
        _profile->set_sl(_old);
    else
        _point->set_own_sl(_old);
}

ApplySLCommand::ApplySLCommand(std::shared_ptr<Reach> reach, SedimentLayerPtr sl)
    : _new(std::move(sl))
{
    // The old pairs also fix which cross-sections redo() and undo() touch: one added to the reach
    // later is left alone by both.
    for (const ProfileXYZPtr& profile : reach->profiles())
        _old.emplace_back(profile, profile->sl());
}

void ApplySLCommand::redo()
{
    for (const auto& [profile, sl] : _old)
        profile->set_sl(_new);
}

void ApplySLCommand::undo()
{
    for (const auto& [profile, sl] : _old)
        profile->set_sl(sl);
}

}
