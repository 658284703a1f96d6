#pragma once

#include "gui/framework/TaveloWindow.h"

#include <QStringList>
#include <memory>

class QTableView;
class SeriesModel;
class SeriesPlot;
class TaveloCanvas;
class TaveloPlotToolbar;

// The edit window of one value series: its table in "tableView", its plot
// with the plot toolbar in "verticalLayout", and the add, delete and sort
// actions. Every change of the rows updates the plot and tells the other
// windows of `module`.
class EditSeriesWindow : public TaveloWindow {
    Q_OBJECT
public:
    void add();
    void delete_();
    void sort();

    // The name and the owner in the title may have changed in the list.
    void _update() override;
    void _propagated_update(Modules key) override;
    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;

protected:
    EditSeriesWindow(const WindowClass& cls, Study* study, std::shared_ptr<const TaveloTranslate> trad,
        Modules module, QWidget* parent);
    ~EditSeriesWindow() override;

    QTableView* table_view();
    // A canvas of 5 × 4 inches at 100 dpi with its toolbar above it.
    std::pair<TaveloCanvas*, TaveloPlotToolbar*> add_canvas();
    // Draws the plot and connects the actions named `add`, `del`, `sort`.
    void set_up(SeriesModel* model, std::unique_ptr<SeriesPlot> plot, const char* add, const char* del,
        const char* sort);

    virtual QString make_title() const = 0;
    void retitle();
    void changed();

    SeriesModel* _series_model = nullptr;
    std::unique_ptr<SeriesPlot> _series_plot;

private:
    Modules _module;
};
