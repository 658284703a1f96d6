#pragma once

#include "core/tools/TableText.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

// The tools every window shares with spreadsheets and the user: clipboard
// tables, a file dialog and a warning box.
class WindowToolKit {
public:
    virtual ~WindowToolKit() = default;

    static void copyTableIntoClipboard(const QVector<QVariantList>& rows);
    // Throws ClipboardFormatError when the clipboard holds no plain text.
    static ParsedTable parseClipboardTable();

    // One existing file (or a directory); the callback gets the selected
    // paths and its result is returned. Cancelling returns nothing and
    // calls nothing.
    static std::optional<QVariant> file_dialog(QWidget* parent,
        const std::function<QVariant(const QStringList&)>& callback, bool select_file = true,
        const QString& directory = QString());

    // Runs one user action so that no failure escapes it: the failure is
    // logged, and said in the status bar of the window the user acted in
    // (the error types that carry a box have shown it when raised). True
    // when the action ran through.
    static bool run_action(const std::function<void()>& action);

    // Centres a window over the window of its owner, within the owner's
    // screen (made smaller to fit it when need be), unless it was placed
    // already: the window manager would put a new top-level window
    // anywhere, title bar off screen included.
    // A window of a kind its owner shows already goes this many pixels down
    // and right of the last one shown instead.
    static void centre_over_owner(QWidget* window);
    static constexpr int cascade_step = 32;

    static void message_box(
        QWidget* parent, const QString& text, const QString& informative_text, const QString& window_title = QString());
};
