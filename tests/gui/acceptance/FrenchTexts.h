#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <QWidget>
#include <QXmlStreamReader>
#include <vector>

// What a window shows that stays English in French: every visible text of
// the window that no French text of the catalogue gives, pieces of data
// (names the user typed, numbers) set aside. The French texts are read from
// the catalogue's source, each as a pattern in which its arguments match
// anything, so that a title or a count built from one is recognised.
class FrenchTexts {
public:
    explicit FrenchTexts(const QString& catalogue)
    {
        QFile file(catalogue);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation") || xml.name() == QLatin1String("numerusform")) {
                const QString french = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!french.isEmpty()) {
                    _french_texts << plain(french);
                    add(_french, french);
                }
                if (!french.isEmpty() && french != source)
                    add(_english, source);
            }
        }
        // Qt's own buttons come from Qt's catalogue.
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Save | QDialogButtonBox::SaveAll
            | QDialogButtonBox::Open | QDialogButtonBox::Yes | QDialogButtonBox::YesToAll | QDialogButtonBox::No
            | QDialogButtonBox::NoToAll | QDialogButtonBox::Abort | QDialogButtonBox::Retry | QDialogButtonBox::Ignore
            | QDialogButtonBox::Close | QDialogButtonBox::Cancel | QDialogButtonBox::Discard | QDialogButtonBox::Help
            | QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::RestoreDefaults);
        for (QAbstractButton* button : buttons.buttons())
            _data << plain(button->text());
    }

    // Names and words shown as they are in both languages.
    void add_data(const QString& text) { _data << plain(text); }
    int patterns() const { return int(_french.size()); }

    // The texts of the window that are not French, each with a word on why.
    QStringList untranslated(const QWidget* window) const
    {
        QStringList found;
        for (const QString& text : visible_texts(window))
            for (const QString& piece : english_pieces(text))
                found << piece
                        + (matches(_english, piece) ? QStringLiteral("  [English, its French exists]")
                                                    : QStringLiteral("  [no French text]"));
        found.removeDuplicates();
        return found;
    }

    // Title, labels, buttons, group titles, tab names, actions and the
    // headers of the tables, as the window shows them now.
    static QStringList visible_texts(const QWidget* window)
    {
        QStringList texts { window->windowTitle() };
        const auto shown = [window](const QWidget* w) { return w->isVisibleTo(window); };
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (shown(label))
                texts << rendered(label->text());
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (shown(button))
                texts << button->text();
        for (const QGroupBox* group : window->findChildren<QGroupBox*>())
            if (shown(group))
                texts << group->title();
        for (const QTabWidget* tabs : window->findChildren<QTabWidget*>())
            if (shown(tabs))
                for (int i = 0; i < tabs->count(); ++i)
                    texts << tabs->tabText(i);
        for (const QAction* action : window->findChildren<QAction*>())
            if (action->isVisible() && !action->isSeparator())
                texts << action->text();
        for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
            const QHeaderView* header = nullptr;
            if (const auto* table = qobject_cast<const QTableView*>(view))
                header = table->horizontalHeader();
            else if (const auto* tree = qobject_cast<const QTreeView*>(view))
                header = tree->header();
            if (!header || !shown(view) || header->isHidden() || !view->model())
                continue;
            for (int c = 0; c < view->model()->columnCount(); ++c)
                if (!header->isSectionHidden(c))
                    texts << view->model()->headerData(c, Qt::Horizontal).toString();
        }
        return texts;
    }

private:
    struct Pattern {
        QString text;
        QRegularExpression expression;
    };

    static QString plain(QString text)
    {
        // French puts a no-break space before a colon; a rendered rich text
        // shows it as a plain one.
        static const QRegularExpression mnemonic(QStringLiteral("&(?=\\S)"));
        text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
        return text.remove(mnemonic).replace(QLatin1String("&&"), QLatin1String("&")).trimmed();
    }

    static QString rendered(const QString& text)
    {
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }

    // A text whose fixed part holds fewer than two letters would match
    // anything.
    static void add(std::vector<Pattern>& to, const QString& text)
    {
        static const QRegularExpression argument(QStringLiteral("%L?\\d"));
        const QString fixed = plain(text);
        QString letters = fixed;
        letters.remove(argument);
        if (letters.count(QRegularExpression(QStringLiteral("\\p{L}"))) < 2)
            return;
        QString pattern;
        int at = 0;
        for (auto it = argument.globalMatch(fixed); it.hasNext();) {
            const auto m = it.next();
            pattern += QRegularExpression::escape(fixed.mid(at, m.capturedStart() - at)) + QStringLiteral("[^|\\n]*");
            at = m.capturedEnd();
        }
        pattern += QRegularExpression::escape(fixed.mid(at));
        to.push_back({ fixed,
            QRegularExpression(QStringLiteral("\\A") + pattern + QStringLiteral("\\z"),
                QRegularExpression::DotMatchesEverythingOption) });
    }

    // Codes and numbers ("MD01", "4211.0", "Reach_002") are data in any
    // language.
    bool data(const QString& text) const
    {
        static const QRegularExpression letters(QStringLiteral("\\p{L}{2,}"));
        static const QRegularExpression digit(QStringLiteral("\\d"));
        if (!text.contains(letters) || _data.contains(text))
            return true;
        for (const QString& token : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (!token.contains(digit) && !_data.contains(token))
                return false;
        return true;
    }

    static bool matches(const std::vector<Pattern>& patterns, const QString& text)
    {
        for (const Pattern& p : patterns)
            if (p.text == text || p.expression.match(text).hasMatch())
                return true;
        return false;
    }

    bool acceptable(const QString& text) const
    {
        return data(text) || _french_texts.contains(text) || matches(_french, text);
    }

    // The pieces of a text that are neither French nor data: the text is cut
    // at its separators, and each run of pieces that reads as one French
    // text or as data is set aside, the longest first.
    QStringList english_pieces(const QString& shown) const
    {
        const QString text = plain(shown);
        if (acceptable(text))
            return {};
        static const QRegularExpression separators(QStringLiteral("(?:\\s*(?:[()|:,/\\n]|-(?=\\s))\\s*)+"));
        QVector<QPair<int, int>> pieces;
        int at = 0;
        for (auto it = separators.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (m.capturedStart() > at)
                pieces << qMakePair(at, m.capturedStart());
            at = m.capturedEnd();
        }
        if (at < text.size())
            pieces << qMakePair(at, int(text.size()));
        QStringList left;
        for (int i = 0; i < pieces.size();) {
            int last = int(pieces.size()) - 1;
            while (last >= i && !acceptable(plain(text.mid(pieces[i].first, pieces[last].second - pieces[i].first))))
                --last;
            if (last < i) {
                left << plain(text.mid(pieces[i].first, pieces[i].second - pieces[i].first));
                ++i;
            } else {
                i = last + 1;
            }
        }
        return left;
    }

    std::vector<Pattern> _french;
    std::vector<Pattern> _english;
    QSet<QString> _french_texts;
    QSet<QString> _data;
};
