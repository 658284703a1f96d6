#pragma once

#include "core/meshing/AMeshingTool.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

// The options of a meshing of the reach: step, the stretch of
// cross-sections, the two guide lines between which to mesh, the guide-line
// mode and the interpolation. OK reads them; Cancel meshes nothing.
class MeshingDialog : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "MeshingOptions";
    static constexpr const char* _tavelo_name = "Meshing";
    static QVector<FormObject> form_objects();

    MeshingDialog(ReachPtr reach, QWidget* parent = nullptr);

    const MeshingOptions& options() const { return _options; }

    void accept() override;

private:
    ReachPtr _reach;
    MeshingOptions _options;
};
