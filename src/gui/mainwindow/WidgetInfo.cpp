#include "gui/mainwindow/WidgetInfo.h"

#include "core/model/study/Study.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextBrowser>

namespace {

const char* const count_labels[]
    = { "label_nodes", "label_edges", "label_cs", "label_points", "label_res", "label_bc", "label_lc", "label_hs" };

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
    return QStringLiteral("%1 <font color='grey'>(%2)</font>").arg(first).arg(second);
}

void WidgetInfo::set_study(Study* study)
{
    _study = study;
    update();
}

void WidgetInfo::update()
{
    const QString none = QCoreApplication::translate("MainWindow", "None");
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
    set_label_text(QStringLiteral("label_current_reach"), reach ? reach->name() : none);

    const int enabled_nodes = river.enable_nodes_counts();
    set_label_text(QStringLiteral("label_nodes"), count_text(enabled_nodes, river.nodes_counts() - enabled_nodes));
    const int enabled_reaches = river.enable_edges_counts();
    set_label_text(QStringLiteral("label_edges"), count_text(enabled_reaches, river.edges_counts() - enabled_reaches));
    // Cross-sections, points and the hydraulic data lists keep "-" until the
    // model holds them.
}
