/*
 * Checks what the time and combo box delegates write back to a model when a cell is edited. The
 * helper makes the calls a view would make, in the same order and without a view: create the
 * editor, fill it from the cell, let the test change it, and store its value.
 */
#include "gui/framework/TaveloExtendedTimeEdit.h"
#include "gui/framework/table/TaveloComboBoxDelegate.h"
#include "gui/framework/table/TaveloExTimeDelegate.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

// What a delegate commits for a cell showing a text.
QVariant committed(
    QAbstractItemDelegate& delegate, const QString& shown, const std::function<void(QWidget*)>& edit = [](QWidget*) {})
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), shown);
    QWidget parent;
    QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0));
    delegate.setEditorData(editor, model.index(0, 0));
    edit(editor);
    delegate.setModelData(editor, &model, model.index(0, 0));
    return model.data(model.index(0, 0), Qt::EditRole);
}

TEST(ExTimeDelegate, CommitsWholeSeconds)
{
    TaveloExTimeDelegate duration(QStringLiteral("time"));
    // One day and ten seconds: 86400 + 10.
    EXPECT_EQ(committed(duration, QStringLiteral("1 day, 0:00:10")).toLongLong(), 86410);
    EXPECT_EQ(committed(duration, QStringLiteral("0:01:00"),
                  [](QWidget* editor) {
                      static_cast<TaveloExtendedTimeEdit*>(editor)->set_time(QStringLiteral("2 days, 0:00:00"));
                  })
                  .toLongLong(),
        2 * 86400);
    TaveloExTimeDelegate date(QStringLiteral("date"));
    // Local time, one hour ahead of UTC in the test zone's winter.
    EXPECT_EQ(committed(date, QStringLiteral("2024-02-01 00:00:10")).toLongLong(), 1706745600 - 3600 + 10);
}

class ReachDelegate : public TaveloComboBoxDelegate {
public:
    using TaveloComboBoxDelegate::TaveloComboBoxDelegate;
    QStringList choices(const QModelIndex&) const override
    {
        return { QStringLiteral("reach 1"), QStringLiteral("reach 2"), QStringLiteral("reach 3") };
    }
};

TEST(ComboBoxDelegate, ChoosingCommitsAtOnce)
{
    ReachDelegate delegate;
    // The spies are connected before the editor exists, so a commit sent while it is being filled
    // would be counted as well.
    QSignalSpy commits(&delegate, &QAbstractItemDelegate::commitData);
    QSignalSpy closes(&delegate, &QAbstractItemDelegate::closeEditor);
    const QVariant value = committed(delegate, QStringLiteral("reach 2"), [&](QWidget* editor) {
        auto* combo = static_cast<QComboBox*>(editor);
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->currentText(), QStringLiteral("reach 2"));
        // Filling the editor also sets its current item, and that must not pass for a choice by
        // the user.
        EXPECT_EQ(commits.count(), 0);
        combo->setCurrentIndex(2);
        // Both signals come from within setCurrentIndex. No view is connected to act on them, so
        // the value reaches the model only through the helper's own setModelData call.
        EXPECT_EQ(commits.count(), 1);
        EXPECT_EQ(closes.count(), 1);
    });
    EXPECT_EQ(value.toString(), QStringLiteral("reach 3"));
}

}
