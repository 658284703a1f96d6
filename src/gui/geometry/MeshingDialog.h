#pragma once

#include "core/meshing/AMeshingTool.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

class Study;

// The options of a meshing of the reach: step, the stretch of
// cross-sections, the two guide lines between which to mesh, the guide-line
// mode and the interpolation. OK reads them and, with a study, keeps them
// in it for the next time; Cancel meshes nothing.
class MeshingDialog : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "MeshingOptions";
    static constexpr const char* _tavelo_name = "Meshing";
    static QVector<FormObject> form_objects();

    // With a study, its last meshing's options are offered where the reach
    // still has them.
    MeshingDialog(ReachPtr reach, QWidget* parent = nullptr, Study* study = nullptr);

    const MeshingOptions& options() const { return _options; }

    void accept() override;

private:
    void offer(const MeshingOptions& options);

    Study* _meshing_study;
    ReachPtr _reach;
    MeshingOptions _options;
};
