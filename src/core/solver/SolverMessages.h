#pragma once

#include <QHash>
#include <QString>
#include <vector>

// The solver's console and log lines as Tavelo shows them. The solver only
// knows the codes the export gave it (reach "Reach_002", node "xx2", the
// position of a cross-section in its reach's ST file); the user knows the
// study's names. The names are added beside the codes, never in their
// place, so that a line can still be looked up in the solver's own files:
//   "reach Reach_002, section 122 (KP 9168.421)"
//     -> "reach 'East' (Reach_002), section 'P122' (KP 9168.421)"
//   "node xx2"                 -> "node 'Confluence' (xx2)"
//   "net/Reach_005.ST"         -> "net/Reach_005.ST (reach 'West')"
//   "file 'net/Reach_005.ST', line 40"
//     -> "file 'net/Reach_005.ST', line 40 (reach 'West', section 'P3', KP 120.000)"
// The table is the one of the export that wrote the files, filled by it.
class SolverMessages {
public:
    struct Section {
        // Empty when the user gave none: the section keeps its number.
        QString name;
        double kp = 0;
        // The lines of the ST file that describe it, from 1.
        int first_line = 0;
        int last_line = 0;
    };

    // `sections` in the order of the ST file, whose numbers run from 1.
    void add_reach(const QString& code, const QString& name, const QString& st_path, std::vector<Section> sections);
    void add_node(const QString& code, const QString& name);
    bool empty() const { return _reaches.empty() && _nodes.isEmpty(); }

    // The line with the names added; the line itself when it names no
    // code of the table. Cheap on lines that name none: a live log passes
    // every line through it.
    QString with_names(const QString& line) const;

    // The warning the solver writes at the end of a run for each
    // cross-section whose water rose above its highest point.
    static bool is_overtopping(const QString& line);

private:
    struct ReachNames {
        QString code;
        QString name;
        // The ST path around the code, as the NET file gives it.
        QString path_before;
        QString path_after;
        std::vector<Section> sections;
    };
    struct Edit;
    void reach_edits(const QString& line, std::vector<Edit>& edits) const;
    void node_edits(const QString& line, const QString& keyword, std::vector<Edit>& edits) const;
    const Section* section(const ReachNames& reach, const QStringRef& number) const;

    std::vector<ReachNames> _reaches;
    QHash<QString, int> _reach_index;
    QHash<QString, QString> _nodes;
    // What every reach code starts with: a line without it names no reach.
    QString _reach_prefix;
};
