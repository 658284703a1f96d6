/*
 * Runs the dialog that creates a study or edits the properties of an existing one. A null _study
 * means a new study, and both the constructor and accept branch on it: the first fills the widgets
 * from the study or from defaults, the second writes them back. Until accept runs, edits live in
 * the widgets alone and the study keeps its values. Meanwhile two signals keep the form
 * consistent: the date button enables the date field, and each change of the description refreshes
 * its rendered view.
 */
#include "gui/study/NewStudyWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Environment.h"
#include "gui/mainwindow/ApplicationWindow.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBrowser>

namespace {

// A free function, because the constructor needs the title for its base class, before the dialog
// itself exists.
QString title_of(const Study* study)
{
    if (study)
        return QCoreApplication::translate("Study", "Edit study - %1").arg(study->name());
    return QCoreApplication::translate("Study", "New study");
}

// Upper-case MM is the month and lower-case mm the minute: 5 March 2024 at 14:07 gives "2024-03-05
// 14:07:00". An invalid date gives an empty text.
QString iso_text(const QDateTime& date) { return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}

QVector<FormObject> NewStudyWindow::form_objects()
{
    // These names are the ones the rest of the class looks widgets up by, several times without a
    // null check, so a widget renamed in the form must be renamed here and at each use.
    return { { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_name") },
        { &QPlainTextEdit::staticMetaObject, QStringLiteral("plainTextEdit_description") },
        { &QTextBrowser::staticMetaObject, QStringLiteral("textBrowser_description") },
        { &QRadioButton::staticMetaObject, QStringLiteral("radioButton_time") },
        { &QRadioButton::staticMetaObject, QStringLiteral("radioButton_date") },
        { &QDateTimeEdit::staticMetaObject, QStringLiteral("dateTimeEdit_date") },
        { &QLabel::staticMetaObject, QStringLiteral("label_date") },
        { &QLabel::staticMetaObject, QStringLiteral("label_creation_date_data") },
        { &QLabel::staticMetaObject, QStringLiteral("label_last_modification_data") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

// Serves both as the proposed name and as the heading of the description template, so the two
// start out equal; a later change of the name does not touch the heading.
QString NewStudyWindow::default_name() { return QCoreApplication::translate("NewStudy", "New study"); }

// What an engineer's note on a study holds: its purpose, its data and where
// they come from, what was done when, and by whom.
QString NewStudyWindow::description_template()
{
    // The date is read once, so the log entry and the year beside the author agree even when
    // midnight passes in between.
    const QDate today = QDate::currentDate();
    // The empty strings become blank lines between headings and paragraphs. On 5 March 2024 the
    // log entry reads "2024-03-05: study created" and the last line ends with ", 2024".
    const QStringList lines { QStringLiteral("# ") + default_name(), QString(),
        QCoreApplication::translate("NewStudy", "What the study is for: the river, the stretch, the question it answers."),
        QString(), QStringLiteral("## ") + QCoreApplication::translate("NewStudy", "Data"), QString(),
        QCoreApplication::translate("NewStudy", "- Geometry: the survey and its date"),
        QCoreApplication::translate("NewStudy", "- Hydrology: the floods and where they come from"),
        QCoreApplication::translate("NewStudy", "- Calibration: the observed levels"), QString(),
        QStringLiteral("## ") + QCoreApplication::translate("NewStudy", "Log"), QString(),
        today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(": ")
            + QCoreApplication::translate("NewStudy", "study created"),
        QString(), QStringLiteral("## ") + QCoreApplication::translate("NewStudy", "Author"), QString(),
        QStringLiteral("%1, %2").arg(get_user_name()).arg(today.year()) };
    // join puts line breaks only between the lines, so the final one is added by hand.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

NewStudyWindow::NewStudyWindow(Study* study, ApplicationWindow* parent)
    : TaveloDialog(
        window_class<NewStudyWindow>(), title_of(study), study, nullptr, std::make_shared<MainTranslate>(), parent)
    , _main(parent)
{
    _set_title();
    auto* date = find<QDateTimeEdit>(QStringLiteral("dateTimeEdit_date"));
    if (study) {
        set_line_edit_text(QStringLiteral("lineEdit_name"), study->name());
        set_plaintext_edit_text(QStringLiteral("plainTextEdit_description"), study->description());
        set_datetime_edit(QStringLiteral("dateTimeEdit_date"), study->date());
        set_label_text(QStringLiteral("label_creation_date_data"), iso_text(study->creation_date()));
        set_label_text(QStringLiteral("label_last_modification_data"), iso_text(study->last_save_date()));
        // Only the exact text "date" selects the date button; any other time system selects the
        // time button. Both buttons are set, so the form's own default does not matter for an
        // existing study.
        const bool date_system = study->time_system() == QLatin1String("date");
        set_radio_button(QStringLiteral("radioButton_date"), date_system);
        set_radio_button(QStringLiteral("radioButton_time"), !date_system);
    } else {
        // A new study leaves the two radio buttons as the form sets them and proposes today at
        // midnight as the date.
        set_line_edit_text(QStringLiteral("lineEdit_name"), default_name());
        set_plaintext_edit_text(QStringLiteral("plainTextEdit_description"), description_template());
        if (date)
            date->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    // The signals are connected further down and fire only on a change, so the initial state of
    // the date field and the rendered description has to be set by hand, after both branches have
    // filled the widgets.
    set_date_enabled(get_radio_button(QStringLiteral("radioButton_date")));
    render_description();

    // toggled fires when the button goes on and when it goes off, so watching this one button
    // covers both directions.
    connect(find<QRadioButton>(QStringLiteral("radioButton_date")), &QRadioButton::toggled, this,
        [this](bool checked) { set_date_enabled(checked); });
    // The handler writes to the text browser and not to the editor it listens to, so it does not
    // trigger itself.
    connect(find<QPlainTextEdit>(QStringLiteral("plainTextEdit_description")), &QPlainTextEdit::textChanged, this,
        [this] { render_description(); });
    auto* buttons = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &NewStudyWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NewStudyWindow::reject);
}

void NewStudyWindow::set_date_enabled(bool enabled)
{
    // Disabling keeps the date in the field, so switching to time and back brings the same date up
    // again.
    find<QDateTimeEdit>(QStringLiteral("dateTimeEdit_date"))->setEnabled(enabled);
    find<QLabel>(QStringLiteral("label_date"))->setEnabled(enabled);
}

void NewStudyWindow::render_description()
{
    // The whole text is passed on each time, so the view cannot lag behind the editor.
    set_text_edit_text(QStringLiteral("textBrowser_description"),
        get_plaintext_edit_text(QStringLiteral("plainTextEdit_description")));
}

void NewStudyWindow::accept()
{
    // The widgets are all read before anything is created or changed, so both branches work from
    // the same values.
    const QString name = get_line_edit_text(QStringLiteral("lineEdit_name"));
    const QString description = get_plaintext_edit_text(QStringLiteral("plainTextEdit_description"));
    const bool date_system = get_radio_button(QStringLiteral("radioButton_date"));
    const QDateTime date = get_datetime_edit(QStringLiteral("dateTimeEdit_date"));
    if (!_study) {
        std::unique_ptr<Study> study = Study::new_(name, description);
        // The river gets its default content before the study is handed to the main window, which
        // thus receives it complete.
        study->river()->init_default();
        if (date_system)
            study->use_date(date);
        // Ownership passes to the main window here; the local pointer is empty afterwards and must
        // not be used again.
        _main->set_model(std::move(study));
    } else {
        // An existing study may have used either time system, so both cases are set explicitly. A
        // new study is only told about a date; otherwise it keeps the system it was created with.
        _study->set_name(name);
        _study->set_description(description);
        if (date_system)
            _study->use_date(date);
        else
            _study->use_time();
    }
    // The update goes out once the main window has the new study or the old one has its new
    // values, so listeners read the final state. The base accept comes last, as it ends the
    // dialog.
    _main->_propagate_update(Modules::STUDY);
    TaveloDialog::accept();
}
