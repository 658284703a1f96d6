/*
 * Lets the user switch a reach editor to another reach from its tool bar. Rows follow the order of
 * the river's edges, so a picked row is turned back into a reach by its position. A pick first
 * sets the study's current reach, then either brings forward an editor registered with the parent
 * window or opens a replacement and closes the old one.
 */
#include "gui/framework/ReachCombo.h"

#include "core/model/study/Study.h"
#include "gui/framework/ListedSubWindow.h"
#include "gui/framework/TaveloWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

ReachComboBox::ReachComboBox(Study* study, RiverReachPtr shown, QWidget* parent)
    : QComboBox(parent)
    , _study(study)
    , _shown(std::move(shown))
{
    setObjectName(QStringLiteral("comboBox_reach"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setToolTip(QCoreApplication::translate("Reach", "The reach this window shows; choose another to show it here"));
    refill();
}

// With three edges, rows 0 to 2 give a reach; row 3, or Qt's -1 for no selection, gives null.
RiverReachPtr ReachComboBox::reach_at(int row) const
{
    const auto& edges = _study->river()->edges();
    return row >= 0 && size_t(row) < edges.size() ? edges[size_t(row)] : nullptr;
}

void ReachComboBox::refill()
{
    // Clearing and refilling move the current index, which listeners must not take for a change.
    // If the shown reach has left the river, no row matches and Qt keeps the first one current.
    const QSignalBlocker blocker(this);
    clear();
    for (const RiverReachPtr& reach : _study->river()->edges()) {
        addItem(reach->name());
        if (reach == _shown)
            setCurrentIndex(count() - 1);
    }
}

void ReachComboBox::showPopup()
{
    refill();
    QComboBox::showPopup();
}

RiverReachPtr river_reach_of(Study* study, const Reach* geometry)
{
    // Matches by address, so an equal copy of the geometry is not found.
    if (study)
        for (const RiverReachPtr& reach : study->river()->edges())
            if (reach->reach().get() == geometry)
                return reach;
    return nullptr;
}

ReachComboBox* add_reach_combo(TaveloWindow* window, Study* study, const RiverReachPtr& shown, ReachEditorClass editor)
{
    auto* combo = new ReachComboBox(study, shown, window);
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("toolBar"));
    if (!bar)
        bar = window->addToolBar(QStringLiteral("reach"));
    bar->addSeparator();
    auto* label = new QLabel(QCoreApplication::translate("Reach", "Reach:") + QLatin1Char(' '), window);
    label->setBuddy(combo);
    bar->addWidget(label);
    bar->addWidget(combo);
    // Qt emits this signal on user choice only, even when the same row is picked again, hence the
    // test against the shown reach.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), window, [=](int row) {
        const RiverReachPtr chosen = combo->reach_at(row);
        if (!chosen || chosen == combo->shown())
            return;
        study->set_current_reach(chosen);
        auto* registry = dynamic_cast<ListedSubWindow*>(window->parentWidget());
        if (registry && registry->sub_window_exists(editor.cls, editor.key(chosen))) {
            // This window stays open on its old reach, so the combo has to go back to it.
            combo->refill();
            window->_propagate_update(Modules::NETWORK);
            return;
        }
        TaveloWindow* rebuilt = editor.open(chosen, window->parentWidget());
        rebuilt->setGeometry(window->geometry());
        rebuilt->show();
        rebuilt->_propagate_update(Modules::NETWORK);
        // Not from within the combo's own signal: closing deletes it.
        QTimer::singleShot(0, window, [window] { window->close(); });
    });
    return combo;
}
