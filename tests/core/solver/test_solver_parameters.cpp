/*
 * Checks the solver parameters from their default lists to the command line. Each solver class
 * supplies ordered defaults, a SolverParametersList starts from them and takes changes, and the
 * study stores the lists in its file. Loading merges the stored rows with the current defaults,
 * and old files also go through renames. The last tests follow the choice of steady profiles,
 * which can come from its own row or from an option typed among the arguments, and must reach the
 * command line once. Tests on stored files change the table directly to imitate files written
 * earlier.
 */
#include "core/model/solver_parameters/SolverParametersDict.h"
#include "core/model/study/Study.h"
#include "core/solver/GenericSolver.h"
#include "core/solver/Orva8.h"
#include "core/solver/SolverRegistry.h"
#include "core/solver/orva/OrvaParFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps the order of the defaults, because the tests below compare positions as well as names.
QStringList names(const ParameterDefaults& defaults)
{
    QStringList result;
    for (const ParameterDefault& p : defaults)
        result << p.name;
    return result;
}

// Same for a list held by a study, so that a loaded list can be compared with the defaults
// directly.
QStringList names(const SolverParametersList& list)
{
    QStringList result;
    for (const auto& p : list.parameters())
        result << p->name();
    return result;
}

TEST(DefaultParameters, EachClassExtendsItsParent)
{
    // The three parameters shared by all solvers. The generic solver's list has four, with its own
    // added at the end.
    EXPECT_EQ(names(AbstractSolver::default_parameters()),
        (QStringList { "all_init_time", "all_final_time", "all_timestep" }));
    EXPECT_EQ(GenericSolver::default_parameters().size(), 4u);
    EXPECT_EQ(GenericSolver::default_parameters().back(), (ParameterDefault { "all_command_line_arguments", "" }));

    const ParameterDefaults orva = Orva7::default_parameters();
    const ParameterDefaults orva8 = OrvaFake7::default_parameters();
    // The counts guard against a parameter added or lost unnoticed; the list tests below rely on
    // the 41, since the first name added by a user lands at index 41.
    ASSERT_EQ(orva.size(), 28u);
    ASSERT_EQ(orva8.size(), 41u);
    // The choice between a run in time and steady profiles comes first.
    EXPECT_EQ(orva8.front(), (ParameterDefault { "orva_computation", "unsteady" }));
    EXPECT_FALSE(names(orva).contains(QStringLiteral("orva_precision_reduction_factor_r")));
    // The residue factor comes right after the one for Q. Had both names been missing, -1 would be
    // compared with 0 and the check would still fail.
    EXPECT_EQ(names(orva8).indexOf(QStringLiteral("orva_precision_reduction_factor_r")),
        names(orva8).indexOf(QStringLiteral("orva_precision_reduction_factor_Q")) + 1);
    // Values keep the exact texts the solver expects.
    const ParameterDefault spots[] = { { "all_final_time", "001:00:00:00" }, { "orva_implicitation", "0.70" },
        { "orva_cfl_max", "-1." }, { "orva_sediment_porosity", "0.40" }, { "orva_facteur_multiplicateur", "1.0" } };
    // Looks for the name and value together. Values are texts, so "0.7" would not do for "0.70",
    // nor "-1" for "-1.".
    for (const ParameterDefault& spot : spots)
        EXPECT_NE(std::find(orva8.begin(), orva8.end(), spot), orva8.end()) << spot.name.toStdString();
    // Fixed positions catch a reordering that the counts and the searches above would let through.
    EXPECT_EQ(orva8[20].name, QStringLiteral("orva_precision_reduction_factor_r"));
    EXPECT_EQ(orva8[21].name, QStringLiteral("orva_niter_max_precision"));
    EXPECT_EQ(orva8[40].name, QStringLiteral("orva_facteur_multiplicateur"));
    EXPECT_EQ(parameter_label(QStringLiteral("orva_precision_reduction_factor_r")),
        QStringLiteral("Reduction precision factor of residue"));
}

TEST(SolverRegistry, OnlyOrva8IsRegistered)
{
    // The registry decides which stored lists are kept on loading; the test of stored parameters
    // below relies on "orva" not being a key here.
    EXPECT_EQ(solver_type_list().keys(), QStringList { QStringLiteral("orva8") });
    EXPECT_EQ(solver_long_name().value(QStringLiteral("orva8")), QStringLiteral("Orva v8"));
    // Solvers are made through the registry by type key; the cast shows that the key leads to the
    // right class.
    const SolverPtr solver = solver_type_list().value(QStringLiteral("orva8")).make(QStringLiteral("x"));
    ASSERT_TRUE(std::dynamic_pointer_cast<Orva8>(solver));
    EXPECT_EQ(solver->type(), QStringLiteral("orva8"));
    // The text ends with an empty last part, so the separator and its space remain.
    EXPECT_EQ(solver->to_string(), QStringLiteral("x : orva8 : "));
    EXPECT_EQ(solver->get(QStringLiteral("type")), QStringLiteral("orva8"));
    // An unknown key gives an invalid QVariant rather than an error.
    EXPECT_FALSE(solver->get(QStringLiteral("cmd_solver")).isValid());
}

TEST(SolverParametersList, SetValueReplacesOrAppends)
{
    // The list shares this status, so a change in the list marks its owner as modified.
    auto status = std::make_shared<SavedStatus>();
    SolverParametersList list(status, QStringLiteral("orva8"));
    // Filling in the defaults must not count as a change, or a study would look modified as soon
    // as a list is made.
    EXPECT_TRUE(status->is_saved());
    // A parameter with an empty value and one that does not exist are told apart: the first gives
    // an empty text, the second gives no value at all.
    EXPECT_EQ(list.get_by_key(QStringLiteral("all_command_line_arguments")), QString());
    EXPECT_FALSE(list.get_by_key(QStringLiteral("nothing")));
    list.set_value(QStringLiteral("orva_min_timestep"), QStringLiteral("2.5"));
    EXPECT_FALSE(status->is_saved());
    list.set_value(QStringLiteral("mine"), QStringLiteral("x"));
    // The first set_value() replaced a default and the second added a name: 41 defaults and one
    // more make 42.
    EXPECT_EQ(list.len(), 42);
    // The replaced value keeps its place at index 5, and the new name goes to the end at index 41.
    EXPECT_EQ(list.get(5)->value(), QStringLiteral("2.5"));
    EXPECT_EQ(list.get(41)->get(QStringLiteral("name")), QStringLiteral("mine"));
    // A number set from outside is stored as text, so 3 reads back as "3".
    list.get(41)->set(QStringLiteral("value"), 3);
    EXPECT_EQ(list.get_by_key(QStringLiteral("mine")), QStringLiteral("3"));
}

// Gives each test its own directory, removed with the fixture, and one file path that the test may
// open several times.
class StoredParameters : public ::testing::Test {
protected:
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("p.tavelo")); }
    QTemporaryDir dir;
};

TEST_F(StoredParameters, LoadFillsDefaultsKeepsUnknownNamesAndDropsUnregisteredTypes)
{
    {
        // The block ends the study's life before the file is opened again, so what is read next
        // comes from the disk.
        auto study = Study::new_(QStringLiteral("s"), QString());
        study->set_filename(path());
        auto list = study->river()->get_params(QStringLiteral("orva8"));
        list->set_value(QStringLiteral("orva_min_timestep"), QStringLiteral("2.0"));
        // The apostrophe checks that the value gets through the SQL statements unharmed.
        list->set_value(QStringLiteral("mine"), QStringLiteral("it's mine"));
        // Asking for a list creates it, even for a type the registry does not know; saving it sets
        // up the case of a type to be dropped.
        study->river()->get_params(QStringLiteral("orva"));
        ASSERT_TRUE(study->save());
    }
    {
        // A file written before the sediment parameters existed.
        auto study = Study::open(path());
        // Works on the table through the study's SQL base, past the list in memory. This study is
        // not saved afterwards, so the deleted rows stay deleted.
        SQL* store = study.get();
        store->execute(QStringLiteral("DELETE FROM solver_parameter WHERE name LIKE 'orva_sediment%'"), {}, true);
    }
    auto study = Study::open(path());
    EXPECT_EQ(study->river()->parameters()->lists().keys(), QStringList { QStringLiteral("orva8") });
    auto list = study->river()->get_params(QStringLiteral("orva8"));
    // Missing defaults come back at their usual places, whatever rows the file had, and names
    // unknown to the solver follow at the end.
    QStringList expected = names(Orva8::default_parameters());
    expected << QStringLiteral("mine");
    EXPECT_EQ(names(*list), expected);
    EXPECT_EQ(list->get_by_key(QStringLiteral("orva_min_timestep")), QStringLiteral("2.0"));
    // The stored row was deleted above, so this value can only come from the defaults.
    EXPECT_EQ(list->get_by_key(QStringLiteral("orva_sediment_porosity")), QStringLiteral("0.40"));
    EXPECT_EQ(list->get_by_key(QStringLiteral("mine")), QStringLiteral("it's mine"));
}

// Opens a bare database at a path, without a Study, so that the table and its rows are just what
// the test puts there.
class RawStore : public SQL {
public:
    explicit RawStore(const QString& path) { _connect(path, true); }
};

TEST_F(StoredParameters, OldFilesGetTheTwoRenames)
{
    RawStore store(path());
    const SqlExec execute = SqlExec::running(store);
    ASSERT_TRUE(SolverParametersList::_db_create(execute));
    // Two old names, and one that must stay as it is. All rows have the same `ind`, so the query
    // below sorts by id to get them in the order of insertion.
    for (const char* name : { "orva_implication", "orva_iter_type", "orva_cfl_max" })
        execute(QStringLiteral("INSERT INTO solver_parameter(ind, name, value, solver) VALUES (0, "
                               "?, '1', 'orva8')"),
            { QString::fromLatin1(name) });
    const QString select = QStringLiteral("SELECT name FROM solver_parameter ORDER BY id");
    const auto column = [&] {
        QStringList result;
        const auto rows = execute.rows(select);
        // The result is tested first, so a failed query gives an empty list instead of a crash.
        for (int r = 0; rows && r < rows->size(); ++r)
            result << rows->at(r, 0).toString();
        return result;
    };
    // The order matters: the later version must leave the rows alone, and this can only be seen
    // while they still have their old names.
    ASSERT_TRUE(SolverParametersList::_db_update(execute, QStringLiteral("0.0.3")));
    EXPECT_EQ(column().first(), QStringLiteral("orva_implication")) << "0.0.3 has the new names";
    // From 0.0.2 the two old names are replaced in place: "orva_implication" becomes
    // "orva_implicitation" and "orva_iter_type" becomes "orva_iteration_type".
    ASSERT_TRUE(SolverParametersList::_db_update(execute, QStringLiteral("0.0.2")));
    EXPECT_EQ(column(), (QStringList { "orva_implicitation", "orva_iteration_type", "orva_cfl_max" }));
}

// The computation's row, saved and read back, is the "--steady" of the
// solver's command line and never a line of the PAR file; a study that
// typed the option among its arguments (the only way before the row) opens
// with the row chosen and the option gone from the arguments, and the
// command line carries it once whichever way it was asked for.
TEST_F(StoredParameters, TheComputationChoiceIsTheSteadyOptionOfTheCommandLine)
{
    const QString arguments = QStringLiteral("all_command_line_arguments");
    const QString computation = QStringLiteral("orva_computation");
    // Loading moves a typed "--steady" into the row: "-c=3 --steady" without a row loads as
    // "steady" with "-c=3" left, and gives "-c=3", "--steady", "-r". A typed option also wins over
    // a row stored as "unsteady". Empty arguments still give one empty entry at the front of the
    // command line, which the expected lists include.
    const struct {
        const char* name;
        const char* stored_computation; // none: a file from before the row
        const char* stored_arguments;
        const char* loaded_computation;
        const char* loaded_arguments;
        QStringList args;
    } cases[] = {
        { "unsteady, the default", "unsteady", "", "unsteady", "", { "", "-r" } },
        { "steady profiles chosen", "steady", "-c=3", "steady", "-c=3", { "-c=3", "--steady", "-r" } },
        { "typed before the row existed", nullptr, "--steady", "steady", "", { "", "--steady", "-r" } },
        { "typed with other options", nullptr, "-c=3 --steady", "steady", "-c=3", { "-c=3", "--steady", "-r" } },
        { "typed and chosen", "steady", "--steady -c=3", "steady", "-c=3", { "-c=3", "--steady", "-r" } },
        { "typed, the row left unsteady", "unsteady", "--steady", "steady", "", { "", "--steady", "-r" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto study = Study::new_(QStringLiteral("s"), QString());
            study->set_filename(path());
            auto list = study->river()->get_params(QStringLiteral("orva8"));
            list->set_value(arguments, QString::fromLatin1(c.stored_arguments));
            // Without a stored choice the list keeps its default here; the row is then removed
            // from the file below.
            if (c.stored_computation)
                list->set_value(computation, QString::fromLatin1(c.stored_computation));
            ASSERT_TRUE(study->save());
        }
        // Both statements write to the table itself, so the next opening finds the typed arguments
        // and no computation row, as in a file from before the row.
        if (!c.stored_computation) {
            auto study = Study::open(path());
            SQL* store = study.get();
            store->execute(QStringLiteral("DELETE FROM solver_parameter WHERE name = 'orva_computation'"), {}, true);
            store->execute(QStringLiteral("UPDATE solver_parameter SET value = ? WHERE name = ?"),
                { QString::fromLatin1(c.stored_arguments), arguments }, true);
        }
        auto study = Study::open(path());
        auto list = study->river()->get_params(QStringLiteral("orva8"));
        EXPECT_EQ(list->get_by_key(computation), QString::fromLatin1(c.loaded_computation));
        EXPECT_EQ(list->get_by_key(arguments), QString::fromLatin1(c.loaded_arguments));
        Orva8 solver(QStringLiteral("s"));
        EXPECT_EQ(solver.cmd_args(*study), c.args);
        // The choice belongs to the command line alone, so its name must not appear in the body of
        // the PAR file.
        EXPECT_FALSE(orva_files::par_body(*list).contains("computation")) << orva_files::par_body(*list).constData();
    }
}

TEST(SolverParametersList, AnOptionTypedByAScriptIsPassedOnceAndTheRowDecidesOtherwise)
{
    // This study is not loaded from a file, so nothing moves the typed option into the row:
    // cmd_args() itself has to avoid passing it twice.
    auto study = Study::new_(QStringLiteral("s"), QString());
    auto list = study->river()->get_params(QStringLiteral("orva8"));
    Orva8 solver(QStringLiteral("s"));
    list->set_value(QStringLiteral("all_command_line_arguments"), QStringLiteral("--steady"));
    EXPECT_EQ(solver.cmd_args(*study), (QStringList { "--steady", "-r" }));
    // Now both the arguments and the row ask for steady profiles, and the option must still appear
    // once.
    list->set_value(QStringLiteral("orva_computation"), QStringLiteral("steady"));
    EXPECT_EQ(solver.cmd_args(*study), (QStringList { "--steady", "-r" }));
    // With the typed option gone, the row alone supplies "--steady", after the empty entry left by
    // the empty arguments.
    list->set_value(QStringLiteral("all_command_line_arguments"), QString());
    EXPECT_EQ(solver.cmd_args(*study), (QStringList { "", "--steady", "-r" }));
    // A list of a solver type without the row keeps the option as typed.
    SolverParametersList generic(std::make_shared<SavedStatus>(), QStringLiteral("generic"));
    // This list has no computation row to receive the option, so taking it out would lose the
    // user's request. take_steady_argument() returns false and leaves the text as typed.
    generic.set_value(QStringLiteral("all_command_line_arguments"), QStringLiteral("--steady"));
    EXPECT_FALSE(generic.take_steady_argument());
    // steady() follows the row and not the typed text, so it is false here although the option is
    // among the arguments.
    EXPECT_FALSE(generic.steady());
    EXPECT_EQ(generic.get_by_key(QStringLiteral("all_command_line_arguments")), QStringLiteral("--steady"));
}

}
