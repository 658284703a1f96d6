/*
 * Declares the window that edits the sets of a single cross-section, sharing ownership of that
 * cross-section and keeping a table model and a plot on it.
 */
#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>

class ProfileSLModel;
class ProfileSedimentLayerPlot;

// The set of each point of one cross-section, with the layers under it.
class ProfileSedimentLayersWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "ProfileSedimentLayers";
    // Also the key under which the title's first part is looked up in the translations, so the two
    // change together.
    static constexpr const char* _tavelo_name = "Profile sediment layers";
    static QVector<FormObject> form_objects();

    ProfileSedimentLayersWindow(Study* study, ProfileXYZPtr profile, QWidget* parent = nullptr);
    ~ProfileSedimentLayersWindow() override;

    const ProfileXYZPtr& profile() const { return _profile; }
    ProfileSLModel* table_model() const { return _table; }
    ProfileSedimentLayerPlot* plot() const { return _plot.get(); }

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    void _propagated_update(Modules key) override;

private:
    QString make_title() const;
    void changed();

    ProfileXYZPtr _profile;
    // Set in the constructor body by make_table_model(); unlike the plot, it is not deleted
    // through this member.
    ProfileSLModel* _table;
    std::unique_ptr<ProfileSedimentLayerPlot> _plot;
};
