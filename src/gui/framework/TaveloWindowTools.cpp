/*
 * Binds the standard edit keys to virtual methods, builds the window's registry key and passes
 * change flags to the parent widget. Undo and redo run the stack first and then refresh through
 * _update(), so the refresh sees the changed state. Flags climb from parent to parent and stop
 * where the parent is no UpdateHub. The shortcuts and the undo stack are Qt children of the
 * window, which deletes them.
 */
#include "gui/framework/TaveloWindowTools.h"

#include "core/tools/Logger.h"
#include "gui/framework/ListedSubWindow.h"

#include <QShortcut>
#include <QWidget>

namespace {

QShortcut* shortcut(QWidget* self, QKeySequence::StandardKey key, std::function<void()> slot)
{
    auto* sc = new QShortcut(QKeySequence(key), self);
    // With self as the context object, the connection ends when the window is destroyed.
    QObject::connect(sc, &QShortcut::activated, self, std::move(slot));
    return sc;
}

}

// self becomes a Qt parent right here, so a derived class must list its widget base before this
// one.
TaveloWindowTools::TaveloWindowTools(QWidget* self, const WindowClass& cls, const QString& title, Study* study,
    Config* config, std::shared_ptr<const TaveloTranslate> trad)
    : _tools_self(self)
    , _class(cls)
    , _hash_data { study, config }
    , _undo_stack(new QUndoStack(self))
    , _title(title)
    , _study(study)
    , _config(config)
    , _trad(std::move(trad))
    , _undo_sc(shortcut(self, QKeySequence::Undo, [this] { _undo(); }))
    , _redo_sc(shortcut(self, QKeySequence::Redo, [this] { _redo(); }))
    , _copy_sc(shortcut(self, QKeySequence::Copy, [this] { _copy(); }))
    , _paste_sc(shortcut(self, QKeySequence::Paste, [this] { _paste(); }))
{
}

TaveloWindowTools::~TaveloWindowTools() = default;

void TaveloWindowTools::_undo()
{
    _undo_stack->undo();
    _update();
}

void TaveloWindowTools::_redo()
{
    _undo_stack->redo();
    _update();
}

void TaveloWindowTools::_set_title() { _tools_self->setWindowTitle(_title); }

void TaveloWindowTools::_update() { _set_title(); }

void TaveloWindowTools::_propagate_update(Modules key)
{
    // The parent is reached by a cast across the hierarchy; a top-level window has none, and the
    // flags stop there.
    auto* parent = dynamic_cast<UpdateHub*>(_tools_self->parentWidget());
    if (!parent)
        return;
    logger::debug(QStringLiteral("_propagate_update(%1) to %2")
                      .arg(key.value())
                      .arg(ListedSubWindow::key_of(_tools_self->parentWidget()).text()));
    parent->_propagate_update(key);
}

WindowKey TaveloWindowTools::_hash(const WindowClass& cls, const HashData& data) { return { cls.name, cls.ui, data }; }

// Rebuilt at each call, so data that a derived class appends to _hash_data after construction is
// part of the key.
WindowKey TaveloWindowTools::hash() const { return _hash(_class, _hash_data); }
