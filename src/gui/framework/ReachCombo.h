#pragma once

#include "core/model/river/RiverReach.h"
#include "gui/framework/WindowKey.h"

#include <QComboBox>
#include <functional>

class Study;
class TaveloWindow;

// The reaches of the study, listed afresh each time the list opens: the
// network may have changed since the window did.
class ReachComboBox : public QComboBox {
    Q_OBJECT
public:
    ReachComboBox(Study* study, RiverReachPtr shown, QWidget* parent = nullptr);

    const RiverReachPtr& shown() const { return _shown; }
    // The reach of a row; none past the list.
    RiverReachPtr reach_at(int row) const;
    // Lists the reaches again, the shown one chosen.
    void refill();
    void showPopup() override;

private:
    Study* _study;
    RiverReachPtr _shown;
};

// How a reach editor is keyed and built for another reach.
struct ReachEditorClass {
    WindowClass cls;
    std::function<HashData(const RiverReachPtr&)> key;
    std::function<TaveloWindow*(const RiverReachPtr&, QWidget* owner)> open;
};

// Puts the combo in the window's tool bar. Choosing another reach makes it
// the study's current reach and shows it in this window's place: an editor
// already open on that reach comes forward, otherwise this one is rebuilt
// for the reach at the same place and size (its registry entry follows, its
// undo history is the new reach's, empty).
ReachComboBox* add_reach_combo(TaveloWindow* window, Study* study, const RiverReachPtr& shown, ReachEditorClass editor);

// The network reach of a geometry, for the editors that are opened for one.
RiverReachPtr river_reach_of(Study* study, const Reach* geometry);
