/*
 * Fills the summary tab from the open study: its name, description and current reach, then one
 * pair of counts per kind of element. The helpers at the top turn a list into such a pair, and
 * update() writes the pairs into labels found by name. Nothing here follows the study by itself,
 * so the figures are those of the last update() or set_study() call.
 */
#include "gui/mainwindow/WidgetInfo.h"

#include "core/geometry/Reach.h"
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/lateral_contribution/LateralContributionList.h"
#include "core/model/reservoir/ReservoirList.h"
#include "core/model/study/Study.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextBrowser>

namespace {

// This table drives both the form's list of labels and the reset in update(), so a new count label
// needs its name here to be declared and cleared.
const char* const count_labels[]
    = { "label_nodes", "label_edges", "label_cs", "label_points", "label_res", "label_bc", "label_lc", "label_hs" };

// Elements that pass `attached`, and the others.
template <class Elements, class Attached> std::pair<int, int> split_count(const Elements& elements, Attached attached)
{
    int yes = 0;
    for (const auto& element : elements)
        yes += attached(*element) ? 1 : 0;
    // With five elements of which three pass, this gives {3, 2}; an empty list gives {0, 0}.
    return { yes, int(elements.size()) - yes };
}

// Every element of a list with named sub-lists.
template <class List> std::vector<typename List::Element> all_tabs(const List& list)
{
    // The sub-lists are joined in the order of _tabs_list(), so the caller can count them as one
    // list.
    std::vector<typename List::Element> all;
    for (const QString& tab : List::_tabs_list()) {
        const auto elements = list.get_tab(tab);
        all.insert(all.end(), elements.begin(), elements.end());
    }
    return all;
}

}

QVector<FormObject> WidgetInfo::form_objects()
{
    QVector<FormObject> objects {
        { &QLabel::staticMetaObject, QStringLiteral("label_study_name") },
        { &QTextBrowser::staticMetaObject, QStringLiteral("textBrowser_study") },
        { &QLabel::staticMetaObject, QStringLiteral("label_current_reach") },
    };
    for (const char* name : count_labels)
        objects << FormObject { &QLabel::staticMetaObject, QString::fromLatin1(name) };
    return objects;
}

WidgetInfo::WidgetInfo(Study* study, QWidget* parent)
    : TaveloWidget(parent, _tavelo_ui)
    , _study(study)
{
    update();
}

QString WidgetInfo::count_text(int first, int second)
{
    // For 3 and 2 the label shows 3 followed by a grey (2).
    return QStringLiteral("%1 <font color='grey'>(%2)</font>").arg(first).arg(second);
}

void WidgetInfo::set_study(Study* study)
{
    // The study is not owned: when it is closed or replaced, the new one, or null, must be passed
    // here before the next update() reads the pointer.
    _study = study;
    update();
}

void WidgetInfo::update()
{
    const QString none = QCoreApplication::translate("MainWindow", "None");
    // The dashes come first, so the early return without a study leaves no figures of the former
    // one.
    for (const char* name : count_labels)
        set_label_text(QString::fromLatin1(name), QStringLiteral("-"));
    if (!_study) {
        set_label_text(QStringLiteral("label_study_name"), QString());
        set_text_edit_text(QStringLiteral("textBrowser_study"), QString());
        set_label_text(QStringLiteral("label_current_reach"), none);
        return;
    }
    set_label_text(QStringLiteral("label_study_name"), _study->name());
    set_text_edit_text(QStringLiteral("textBrowser_study"), _study->description());
    const River& river = *_study->river();
    const RiverReachPtr reach = river.current_reach();
    // A study can be open without a current reach, hence the test before reading its name.
    set_label_text(QStringLiteral("label_current_reach"), reach ? reach->name() : none);

    const int enabled_nodes = river.enable_nodes_counts();
    set_label_text(QStringLiteral("label_nodes"), count_text(enabled_nodes, river.nodes_counts() - enabled_nodes));
    const int enabled_reaches = river.enable_edges_counts();
    set_label_text(QStringLiteral("label_edges"), count_text(enabled_reaches, river.edges_counts() - enabled_reaches));

    int sections[2] = { 0, 0 };
    int points[2] = { 0, 0 };
    for (const RiverReachPtr& edge : river.edges()) {
        // A cross-section counts by the state of its reach: index 0 collects enabled reaches,
        // index 1 disabled ones. An enabled reach with 10 sections and a disabled one with 4 show
        // as 10 (4).
        const int side = edge->is_enable() ? 0 : 1;
        for (const ProfileXYZPtr& profile : edge->reach()->profiles()) {
            sections[side] += 1;
            points[side] += profile->number_points();
        }
    }
    set_label_text(QStringLiteral("label_cs"), count_text(sections[0], sections[1]));
    set_label_text(QStringLiteral("label_points"), count_text(points[0], points[1]));

    const auto show = [this](const char* label, std::pair<int, int> counts) {
        set_label_text(QString::fromLatin1(label), count_text(counts.first, counts.second));
    };
    show("label_res", split_count(river.reservoir()->lst(), [](const Reservoir& r) { return r.has_node(); }));
    show("label_bc",
        split_count(all_tabs(*river.boundary_condition()), [](const BoundaryCondition& b) { return b.has_node(); }));
    show("label_lc", split_count(all_tabs(*river.lateral_contribution()), [](const LateralContribution& l) {
        return l.has_edge();
    }));
    // A structure needs both a reach and a position on it to count as attached; one with a reach
    // alone goes into the grey number.
    show("label_hs", split_count(river.hydraulic_structures()->lst(), [](const HydraulicStructure& h) {
        return h.input_reach() != nullptr && h.input_kp().has_value();
    }));
}
