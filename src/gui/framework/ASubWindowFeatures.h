#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

// Widget look-up by object name and the getters and setters of the usual
// widget kinds, for every class built from a form. A missing widget is
// logged and read as an empty value; the form test keeps that from happening.
class ASubWindowFeatures {
public:
    explicit ASubWindowFeatures(QWidget* self);
    virtual ~ASubWindowFeatures() = default;

    template <class T> T* find(const QString& name) const { return _self_widget->findChild<T*>(name); }
    // The kind comes from the name: "action", "lineEdit", "pushButton",
    // "radioButton", "tableView" (tested in that order), else any kind.
    QObject* find(const QString& name) const;

    QString get_label_text(const QString& name) const;
    void set_label_text(const QString& name, const QString& text);
    QString get_line_edit_text(const QString& name) const;
    void set_line_edit_text(const QString& name, const QString& text);
    QString get_text_edit_text(const QString& name) const; // Markdown
    void set_text_edit_text(const QString& name, const QString& markdown);
    QString get_plaintext_edit_text(const QString& name) const;
    void set_plaintext_edit_text(const QString& name, const QString& text);
    bool get_check_box(const QString& name) const;
    void set_check_box(const QString& name, bool checked);
    QString get_time_edit(const QString& name) const; // "HH:mm:ss"
    void set_time_edit(const QString& name, const QString& time);
    int get_spin_box(const QString& name) const;
    void set_spin_box(const QString& name, int value);
    double get_double_spin_box(const QString& name) const;
    void set_double_spin_box(const QString& name, double value);
    bool get_action_checkable(const QString& name) const;
    void set_action_checkable(const QString& name, bool checked);
    bool get_push_button_checkable(const QString& name) const;
    void set_push_button_checkable(const QString& name, bool checked);
    bool get_radio_button(const QString& name) const;
    void set_radio_button(const QString& name, bool checked);
    QString get_combobox_text(const QString& name) const;
    void set_combobox_text(const QString& name, const QString& text);
    void combobox_add_item(const QString& name, const QString& item);
    void combobox_add_items(const QString& name, const QStringList& items);
    QDateTime get_datetime_edit(const QString& name) const; // to the second
    void set_datetime_edit(const QString& name, const QDateTime& value);

private:
    template <class T> T* required(const QString& name) const;

    QWidget* _self_widget;
};
