/*
 * Runs a real child process behind the solver run window, so that tests can compare what the
 * window shows with what the child was told to do. ChildSolver turns a step string into the
 * child's command; SolverWindowTest opens a study, gives the solver to the main window and finds
 * the SolverLogWindow that results. The static helpers then read that window through its object
 * names: text with colours, enabled actions. The tests call open_study before run_window, because
 * the working directory and the window title come from the study.
 */
#pragma once

#include "gui/mainwindow/MainWindowFixture.h"

#include "core/solver/GenericSolver.h"
#include "core/solver/SolverMessages.h"
#include "gui/solver/SolverLogWindow.h"

#include <QColor>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextBlock>

const QString child = QStringLiteral(TAVELO_TEST_CHILD);

// The test child as the solver step; its export writes one line and no file,
// so that the run itself is what a test looks at, and publishes `names`.
class ChildSolver : public GenericSolver {
public:
    explicit ChildSolver(const QString& step)
        : GenericSolver(QStringLiteral("child solver"))
    {
        // The step is split into words like a command line, so a text with blanks has to be quoted
        // inside it: print "a b" is two words.
        set_solver(child, QStringLiteral("@path ") + step);
    }
    bool export_(Study&, const QString&, OutputQueue* queue) override
    {
        // Tells a resumed run from a restarted one: the count stays at 1 after a pause and goes to
        // 2 after a stop and a new start.
        ++exports;
        if (queue)
            queue->put(QStringLiteral("exported"));
        // Taken over at export time, so a test has to set names before the run starts; left unset,
        // a null pointer is published.
        _message_names = names;
        return true;
    }
    QString log_file() const override { return QStringLiteral("child.log"); }
    int exports = 0;
    std::shared_ptr<const SolverMessages> names;
};

struct Paragraph {
    QString text;
    QString colour; // "" for the view's own
    bool operator==(const Paragraph& o) const { return text == o.text && colour == o.colour; }
};

// GoogleTest prints values through this operator, so a failed comparison shows text and colour
// instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Paragraph& p)
{
    return out << '[' << p.text.toStdString() << '|' << p.colour.toStdString() << ']';
}

struct SolverWindowTest : MainWindowTest {
    std::unique_ptr<ApplicationWindow> window = make_window();

    // A study with a file and the default network.
    void open_study()
    {
        const QString file = path(QStringLiteral("run me.tavelo"));
        write_study(file, QStringLiteral("run me"));
        ASSERT_TRUE(window->open_study(file));
    }

    SolverLogWindow* run_window(const std::shared_ptr<ChildSolver>& solver)
    {
        // Starts the run as well as opening its window: the export has been tried by the time this
        // returns.
        window->solver_log(solver);
        // The last match in the list wins when several run windows are listed; the result is null
        // when there is none.
        SolverLogWindow* found = nullptr;
        for (const auto& entry : window->sub_win_list())
            if (auto* w = qobject_cast<SolverLogWindow*>(entry.second.data()))
                found = w;
        return found;
    }

    static QVector<Paragraph> paragraphs(SolverLogWindow* w)
    {
        QVector<Paragraph> out;
        const auto* document = w->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"))->document();
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
            // Colour sits on a block's fragments, and an empty paragraph has none, so its block
            // format is read instead. The first fragment speaks for the whole line.
            const QTextCharFormat format = b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
            // Without this test an uncoloured line would report the default brush's black, not "".
            const QString colour = format.hasProperty(QTextFormat::ForegroundBrush)
                ? format.foreground().color().name()
                : QString();
            out << Paragraph { b.text(), colour };
        }
        return out;
    }

    static QStringList texts(SolverLogWindow* w)
    {
        QStringList out;
        for (const Paragraph& p : paragraphs(w))
            out << p.text;
        return out;
    }

    static void trigger_window(QWidget* w, const char* action)
    {
        auto* a = w->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        // A disabled action fails here with its name, so callers wait for the state they need
        // before they trigger it.
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }

    static bool enabled(SolverLogWindow* w, const char* action)
    {
        return w->findChild<QAction*>(QString::fromLatin1(action))->isEnabled();
    }

    // start, pause, stop, log file, results
    static QVector<bool> states(SolverLogWindow* w)
    {
        return { enabled(w, "action_start"), enabled(w, "action_pause"), enabled(w, "action_stop"),
            enabled(w, "action_log_file"), enabled(w, "action_results") };
    }

    // The process state letter from /proc: "T" when stopped.
    static QString proc_state(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return QString();
        const QString text = QString::fromLatin1(stat.readAll());
        // The second field is the program name in parentheses and may hold blanks or a ')' itself,
        // hence the search for the last one. In "42 (my child) T 1" it is at index 12, and the
        // letter at 14. A pid that is gone gives an empty string above.
        return text.mid(text.lastIndexOf(QLatin1Char(')')) + 2, 1);
    }
};

// Written as name() writes it, "#0000ff", the form in which paragraphs() reports a colour.
const QString blue = QColor(Qt::blue).name();
const QString red = QColor(Qt::red).name();
