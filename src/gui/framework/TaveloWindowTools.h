#pragma once

#include "core/tools/Modules.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/UpdateHub.h"
#include "gui/framework/WindowKey.h"

#include <QString>
#include <QUndoStack>
#include <memory>

class Config;
class QShortcut;
class QWidget;
class Study;

// What every editor window shares: its undo stack with the standard Undo,
// Redo, Copy and Paste keys, its title, its key in the registry and the
// notification of model changes up to the main window. The study and the
// configuration (either may be null) start the window's key.
class TaveloWindowTools : public UpdateHub {
public:
    TaveloWindowTools(QWidget* self, const WindowClass& cls, const QString& title = QString(), Study* study = nullptr,
        Config* config = nullptr, std::shared_ptr<const TaveloTranslate> trad = nullptr);
    ~TaveloWindowTools() override;

    Study* study() const { return _study; }
    Config* config() const { return _config; }
    const TaveloTranslate* trad() const { return _trad.get(); }

    QUndoStack* undo_stack() const { return _undo_stack; }
    // The stack `_undo` and `_redo` act on now: a window of tabs, each with
    // its own history, gives the current tab's.
    virtual QUndoStack* current_undo_stack() const { return _undo_stack; }

    virtual void _undo();
    virtual void _redo();
    virtual void _copy() { }
    virtual void _paste() { }
    virtual void _set_title();
    virtual void _update();
    // Climbs the chain of owners; the main window collects the flags.
    void _propagate_update(Modules key) override;
    // The main window's dispatch of the flags collected since the last one.
    virtual void _propagated_update(Modules key) { Q_UNUSED(key); }

    static WindowKey _hash(const WindowClass& cls, const HashData& data);
    WindowKey hash() const;

    QString title() const { return _title; }
    const HashData& hash_data() const { return _hash_data; }

protected:
    QWidget* _tools_self;
    WindowClass _class;
    HashData _hash_data;
    QUndoStack* _undo_stack;
    QString _title;
    Study* _study;
    Config* _config;
    std::shared_ptr<const TaveloTranslate> _trad;
    QShortcut* _undo_sc;
    QShortcut* _redo_sc;
    QShortcut* _copy_sc;
    QShortcut* _paste_sc;
};
