#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

#include <QString>

class QLabel;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class Study;
class UpdateHub;

// The reference system of a map: a line to type it ("EPSG:2154", empty for
// none) and GDAL's known systems, searched by code or name; clicking one
// fills the line. OK refuses a system GDAL does not know, saying so.
class GisCrsDialog : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "GisCrs";
    static constexpr const char* _tavelo_name = "GIS reference system";
    static QVector<FormObject> form_objects();

    explicit GisCrsDialog(const QString& crs, QWidget* parent = nullptr);

    // The system typed, without surrounding spaces; empty for none.
    QString crs() const;

    void accept() override;

private:
    void search(const QString& words);
    void show_name();
    void select_current();

    QLineEdit* _line;
    QLabel* _name;
    QListView* _list;
    QSortFilterProxyModel* _shown;
};

// Asks for the reference system of the map of `study`, offering the one it
// remembers, and has the study remember the answer, telling `hub` when that
// changed it. False when cancelled.
bool ask_gis_crs(QWidget* parent, Study* study, UpdateHub& hub);
