/*
 * Lets the user type or pick a coordinate reference system and stores the answer in the study. The
 * text line holds the answer: picking from the list writes a code into it, crs() reads it back
 * trimmed, and accept() checks that same text. The list shows the known systems through a
 * filtering proxy, so a search narrows the view without being an answer itself. ask_gis_crs runs
 * the dialog modally and passes a changed answer on to the study and the hub.
 */
#include "gui/gis/GisCrsDialog.h"

#include "core/gis/Crs.h"
#include "core/model/study/Study.h"
#include "gui/framework/UpdateHub.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

namespace {

// GDAL's list, read where it lies: thousands of rows, no copy.
class KnownCrsModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(known_crs().size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(known_crs().size()))
            return QVariant();
        const KnownCrs& crs = known_crs()[size_t(index.row())];
        // The search filters on this text, since the proxy matches the display role by default;
        // that is why a word can hit the code or the name.
        if (role == Qt::DisplayRole)
            return crs.code + QStringLiteral("  ") + crs.name;
        if (role == Qt::UserRole)
            return crs.code;
        return QVariant();
    }
};

}

QVector<FormObject> GisCrsDialog::form_objects()
{
    return { { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_crs") },
        { &QLabel::staticMetaObject, QStringLiteral("label_crs_name") },
        { &QLineEdit::staticMetaObject, QStringLiteral("lineEdit_search") },
        { &QListView::staticMetaObject, QStringLiteral("listView_crs") },
        { &QDialogButtonBox::staticMetaObject, QStringLiteral("buttonBox") } };
}

GisCrsDialog::GisCrsDialog(const QString& crs, QWidget* parent)
    : TaveloDialog(window_class<GisCrsDialog>(), QString(), nullptr, nullptr, nullptr, parent)
    , _line(find<QLineEdit>(QStringLiteral("lineEdit_crs")))
    , _name(find<QLabel>(QStringLiteral("label_crs_name")))
    , _list(find<QListView>(QStringLiteral("listView_crs")))
    , _shown(new QSortFilterProxyModel(this))
{
    // The form's title, translated when it loaded.
    _title = windowTitle();
    _shown->setSourceModel(new KnownCrsModel(_shown));
    _list->setModel(_shown);
    _line->setText(crs);
    show_name();
    // Done before the signals are connected, so showing the initial system does not rewrite the
    // caller's text, say "epsg:2154", in the list's spelling.
    select_current();

    // textEdited fires for typing but not for setText, hence the explicit show_name() wherever
    // code fills the line.
    connect(_line, &QLineEdit::textEdited, this, [this] { show_name(); });
    connect(find<QLineEdit>(QStringLiteral("lineEdit_search")), &QLineEdit::textChanged, this,
        [this](const QString& words) { search(words); });
    const auto pick = [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        _line->setText(index.data(Qt::UserRole).toString());
        show_name();
    };
    connect(_list, &QListView::clicked, this, pick);
    // The arrow keys pick too; a search that hides the current row moves it
    // without the user choosing anything.
    connect(
        _list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, pick](const QModelIndex& index) {
            if (_list->hasFocus())
                pick(index);
        });
    connect(_list, &QListView::activated, this, [this, pick](const QModelIndex& index) {
        // The line must be filled first, because accept() judges what it holds.
        pick(index);
        accept();
    });
    auto* box = find<QDialogButtonBox>(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &GisCrsDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &GisCrsDialog::reject);
}

QString GisCrsDialog::crs() const { return _line->text().trimmed(); }

void GisCrsDialog::accept()
{
    // An empty line is a valid answer; any other text must be known, or the dialog stays open with
    // the message below.
    if (crs().isEmpty() || crs_is_known(crs())) {
        TaveloDialog::accept();
        return;
    }
    _name->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));
    _name->setText(QCoreApplication::translate("GisExport",
        "No coordinate reference system is known as '%1': type a code such as EPSG:2154, pick one in the list, "
        "or empty the line for none.")
                       .arg(crs()));
    _line->setFocus();
    _line->selectAll();
}

// Every word, in any order, in the code or the name.
void GisCrsDialog::search(const QString& words)
{
    // One lookahead per word, each starting at the beginning of the text: "lambert 93" becomes
    // ^(?=.*lambert)(?=.*93). Escaping keeps characters such as brackets literal. Without words
    // the pattern stays ^, which matches every row.
    QString pattern = QStringLiteral("^");
    for (const QString& word : words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        pattern += QStringLiteral("(?=.*") + QRegularExpression::escape(word) + QLatin1Char(')');
    _shown->setFilterRegularExpression(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
}

void GisCrsDialog::show_name()
{
    // Clears the red left by a refused accept().
    _name->setStyleSheet(QString());
    if (crs().isEmpty())
        _name->setText(QCoreApplication::translate(
            "GisExport", "No reference system: a GIS shows the layers in metres, but not over its maps."));
    else
        _name->setText(crs_name(crs()).value_or(QString()));
}

// The remembered system in view among the others.
void GisCrsDialog::select_current()
{
    const std::vector<KnownCrs>& known = known_crs();
    for (size_t i = 0; i < known.size(); ++i)
        if (known[i].code.compare(crs(), Qt::CaseInsensitive) == 0) {
            // The source row serves as proxy row because this runs from the constructor, with no
            // filter set and no sorting; under a filter the two could differ.
            const QModelIndex index = _shown->index(int(i), 0);
            _list->setCurrentIndex(index);
            _list->scrollTo(index, QAbstractItemView::PositionAtCenter);
            return;
        }
}

bool ask_gis_crs(QWidget* parent, Study* study, UpdateHub& hub)
{
    GisCrsDialog dialog(study ? study->gis_crs() : QString(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Without a study the answer is accepted but stored nowhere. An unchanged system sends no
    // update.
    if (study && dialog.crs() != study->gis_crs()) {
        study->set_gis_crs(dialog.crs());
        hub._propagate_update(Modules::STUDY);
    }
    return true;
}
