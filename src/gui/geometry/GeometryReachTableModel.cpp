/*
 * Adapts the generic table model to the cross-sections of a reach, adding name colours, a fixed KP
 * format and clipboard exchange. Roles and columns without special treatment fall through to the
 * base class. Edits and resets both go through the undo stack, but they tell the views
 * differently: setData() calls update() after a command was pushed, while push_reset() wraps the
 * command in a model reset.
 */
#include "gui/geometry/GeometryReachTableModel.h"

#include <QColor>
#include <QCoreApplication>

GeometryReachTableModel::GeometryReachTableModel(
    ReachPtr reach, QTableView* view, std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo, QObject* parent)
    : TaveloTableModelOf<Reach>(std::move(reach), view, *trad->get_dict(QStringLiteral("table_headers")),
        { QStringLiteral("name"), QStringLiteral("kp") },
        QMap<QString, Conversion> { { QStringLiteral("kp"), &to_real } }, undo, trad, {}, QVariant(),
        { QStringLiteral("rows_selection") }, parent)
{
}

std::optional<QColor> GeometryReachTableModel::name_color(const QString& name)
{
    const QString n = name.trimmed().toLower();
    // A name matches by the English word, its short form or the current translation, so " UP "
    // counts as upstream whatever the language.
    const auto says = [&n](const char* word, const char* short_word, const QString& translated) {
        return n == QLatin1String(word) || n == QLatin1String(short_word) || n == translated.trimmed().toLower();
    };
    if (says("upstream", "up", QCoreApplication::translate("Geometry", "upstream")))
        return QColor(QStringLiteral("green"));
    if (says("downstream", "down", QCoreApplication::translate("Geometry", "downstream")))
        return QColor(QStringLiteral("red"));
    return std::nullopt;
}

QVariant GeometryReachTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole && column_key(index.column()) == QLatin1String("name")) {
        // An ordinary name returns an empty value here and does not go on to the base class.
        if (const auto color = name_color(element(index.row())->name()))
            return *color;
        return QVariant();
    }
    return TaveloTableModelOf<Reach>::data(index, role);
}

QVariant GeometryReachTableModel::display(const ProfileXYZPtr& profile, const QString& key) const
{
    if (key == QLatin1String("kp"))
        return QString::number(profile->kp(), 'f', 4);
    return TaveloTableModelOf<Reach>::display(profile, key);
}

bool GeometryReachTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The stack index shows whether the edit pushed a command; one that pushed nothing leaves it
    // alone and causes no redraw.
    const int before = _undo->index();
    const bool done = TaveloTableModelOf<Reach>::setData(index, value, role);
    if (_undo->index() != before)
        update();
    return done;
}

void GeometryReachTableModel::push_reset(QUndoCommand* command)
{
    // The command's first redo() runs inside push(), so its row changes fall within the reset.
    beginResetModel();
    _undo->push(command);
    endResetModel();
}

void GeometryReachTableModel::copy_selected_rows() const
{
    QVector<QVariantList> table;
    for (int row : selected_rows())
        table << QVariantList { element(row)->name(), element(row)->kp() };
    WindowToolKit::copyTableIntoClipboard(table);
}

void GeometryReachTableModel::paste_at_selection()
{
    const QVector<int> selected = selected_rows();
    if (selected.isEmpty())
        return;
    const ParsedTable table = WindowToolKit::parseClipboardTable();
    QVector<QStringList> rows = table.rows;
    // A first line taken for a header is put back as an ordinary row, so a header and two rows
    // give three cross-sections. The empty header passed to paste() goes with this.
    if (!table.header.isEmpty())
        rows.prepend(table.header);
    paste(selected.first(), QStringList(), rows);
}

ProfileXYZPtr GeometryReachTableModel::new_from_data(const QStringList& header, const QStringList& row)
{
    return ProfileXYZ::from_data(header, row, _data.get(), _data->status());
}
