#include "gui/framework/WindowToolKit.h"

#include "core/tools/Exceptions.h"
#include "core/tools/Logger.h"
#include "gui/framework/ListedSubWindow.h"
#include "gui/framework/Refusal.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>

void WindowToolKit::copyTableIntoClipboard(const QVector<QVariantList>& rows)
{
    QApplication::clipboard()->setText(table_to_text(rows));
}

ParsedTable WindowToolKit::parseClipboardTable()
{
    static const QString plain = QStringLiteral("text/plain");
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Checked first, so that a clipboard holding only an image, say, raises the error instead of
    // handing an empty text to the parser.
    if (!mime || !mime->hasFormat(plain))
        throw ClipboardFormatError(plain);
    return parse_table_text(QString::fromUtf8(mime->data(plain)));
}

std::optional<QVariant> WindowToolKit::file_dialog(QWidget* parent,
    const std::function<QVariant(const QStringList&)>& callback, bool select_file, const QString& directory)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(select_file ? QFileDialog::ExistingFile : QFileDialog::Directory);
    if (!select_file)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!directory.isEmpty())
        dialog.setDirectory(directory);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return callback(dialog.selectedFiles());
}

bool WindowToolKit::run_action(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const ExeceptionWithMessageBox& error) {
        logger_exception(error);
    } catch (const std::exception& error) {
        logger_exception(error);
        show_refusal(QApplication::activeWindow(),
            QCoreApplication::translate("Table", "Not done: %1").arg(QString::fromUtf8(error.what())));
    }
    return false;
}

void WindowToolKit::centre_over_owner(QWidget* window)
{
    if (window->testAttribute(Qt::WA_Moved) || !window->parentWidget())
        return;
    const QWidget* owner = window->parentWidget()->window();
    // The new window has no frame yet; the owner's is the best guess of it.
    const QRect inner = owner->geometry();
    const QRect outer = owner->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
    QRect box(QPoint(), window->size().grownBy(frame));
    const QScreen* screen = owner->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // A form drawn for a large screen is made to fit a small one.
    if (screen && (box.width() > room.width() || box.height() > room.height())) {
        window->resize(window->size().boundedTo(room.size().shrunkBy(frame)));
        box.setSize(window->size().grownBy(frame));
    }
    box.moveCenter(outer.center());
    // Another window of the same kind (another reach's geometry) is not
    // hidden under the new one: they cascade from the last one shown.
    QWidget* last = nullptr;
    if (const auto* registry = dynamic_cast<const ListedSubWindow*>(window->parentWidget()))
        for (const ListedSubWindow::Entry& entry : registry->sub_win_list())
            if (entry.second != window && entry.second->isVisible()
                && entry.second->metaObject() == window->metaObject())
                last = entry.second;
    if (last) {
        box.moveTopLeft(last->frameGeometry().topLeft() + QPoint(cascade_step, cascade_step));
        // A window as large as the screen gives up a little of its size
        // rather than its place in the cascade; past that, back to the corner.
        if (screen && (box.right() > room.right() || box.bottom() > room.bottom())) {
            const QSize fits = QSize(std::min(box.width(), room.right() - box.left() + 1),
                std::min(box.height(), room.bottom() - box.top() + 1))
                                   .shrunkBy(frame);
            if (fits.expandedTo(window->minimumSize()) == fits && fits.width() > 0 && fits.height() > 0) {
                window->resize(fits);
                box.setSize(window->size().grownBy(frame));
            } else
                box.moveTopLeft(room.topLeft());
        }
    }
    if (screen) {
        if (box.right() > room.right())
            box.moveRight(room.right());
        if (box.bottom() > room.bottom())
            box.moveBottom(room.bottom());
        if (box.left() < room.left())
            box.moveLeft(room.left());
        if (box.top() < room.top())
            box.moveTop(room.top());
    }
    // A window not framed yet is placed by its inside: its title bar goes
    // above that place.
    const bool framed = window->frameGeometry() != window->geometry();
    window->move(framed ? box.topLeft() : box.topLeft() + QPoint(frame.left(), frame.top()));
}

void WindowToolKit::message_box(
    QWidget* parent, const QString& text, const QString& informative_text, const QString& window_title)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    box.setInformativeText(informative_text);
    // Only a null title gets the default; an empty but non-null one is used as given.
    box.setWindowTitle(window_title.isNull() ? QCoreApplication::translate("Window", "Warning") : window_title);
    box.exec();
}
