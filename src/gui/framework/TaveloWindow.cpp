#include "gui/framework/TaveloWindow.h"

#include <QCloseEvent>

TaveloWindow::TaveloWindow(const WindowClass& cls, const QString& title, Study* study,
    Config* config, std::shared_ptr<const TaveloTranslate> trad, QWidget* parent)
    : ASubMainWindow(cls.name, cls.ui, parent)
    , ListedSubWindow(this)
    , TaveloWindowTools(this, cls)
    , _study(study)
    , _config(config)
    , _trad(std::move(trad))
    , _parent(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    _title = title;
    _hash_data << study << config;
    _set_title();
}

void TaveloWindow::closeEvent(QCloseEvent* event) {
    _close_sub_window();
    _propagate_update(Modules::WINDOW_LIST);
    if (auto* registry = dynamic_cast<ListedSubWindow*>(_parent)) registry->sub_win_del(hash());
    QMainWindow::closeEvent(event);
}
