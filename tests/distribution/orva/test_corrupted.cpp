// Corrupted input sets: a sound unsteady study spoiled at random, 800 times.
// Whatever the damage, the solver ends by itself with 0 or 1, and a BIN file
// it leaves holds only finite values.

#include "UnsteadyCase.h"

#include <QFile>
#include <random>

namespace {

// A confluence with a reservoir, a lateral inflow, a rating curve, a weir
// with a check valve beside a circular orifice, a vaulted orifice, a Borda
// loss and an initial state: every file an unsteady run reads.
void make_study(OrvaCase& study)
{
    const Channel channel { 8, 1.0 };
    study.par = unsteady_par(300, 600);
    study.add_reach(prismatic(channel, 600, 100, 0.001, false, "xx1", "xx3", 101));
    study.add_reach(prismatic(channel, 400, 100, 0.001, false, "xx2", "xx3", 100.8));
    study.add_reach(prismatic(channel, 800, 100, 0.001, false, "xx3", "xx4", 100.4));
    for (int reach = 1; reach <= 3; ++reach)
        study.friction(reach, 0, 800, 30, 20);
    study.hydrograph("xx1", { { 0, 5 }, { 1800, 30 }, { 3600, 5 } });
    study.hydrograph("xx2", { { 0, 2 }, { 3600, 4 } });
    study.rating("xx4", { { 99.6, 0 }, { 100.6, 10 }, { 102.6, 60 } });
    study.lateral(3, 200, 400, { { 0, 0 }, { 3600, 3 } });
    study.files["case.CAS"] = std::string(OrvaCase::comment) + "$xx3\n   100.000     1.000\n   104.000     2.000\n";
    study.files["case.INI"] = std::string(OrvaCase::comment)
        + "1 1   5.00000  102.000000   0.0\n2 1   2.00000  101.700000   0.0\n3 1   7.00000  101.500000   0.0\n"
          "3 9   7.00000  100.800000   800.0\n";
    study.files["case.SIN"] = std::string(OrvaCase::comment)
        + "* ouvrage au pk        450.0 W\nD 3      450.000      8.000    100.200      0.000      0.400   9999.990 W1\n"
          "B 3      450.000      1.000    100.000      0.100      0.500      0.000 C1\n"
          "F 1      350.000    100.700      4.000    101.800    101.300      0.450 F1\n"
          "A 2      150.000      0.100      0.150      0.600      0.000      0.000 A1\n";
    study.files["case.VAR"] = std::string(OrvaCase::comment) + "$W1 clapet\n";
    study.listed = { "CAS case.CAS", "INI case.INI", "SIN case.SIN", "VAR case.VAR" };
}

// One random damage to one of the files: a byte changed, a line lost or
// doubled, a number replaced by an extreme one, the file cut short.
void spoil(OrvaCase& study, std::mt19937& random)
{
    std::vector<std::string> names;
    for (const auto& entry : study.files)
        names.push_back(entry.first);
    std::string& text = study.files[names[random() % names.size()]];
    if (text.empty())
        return;
    const std::size_t at = random() % text.size();
    const auto line_start = [&](std::size_t pos) {
        const auto p = text.rfind('\n', pos == 0 ? 0 : pos - 1);
        return p == std::string::npos ? 0 : p + 1;
    };
    static const char* const extremes[] = { "1e308", "-1e308", "nan", "inf", "0", "-0", "1e-300", "-5", "99999999999",
        "1e39", "-1e39", "0.0001" };
    static const char bytes[] = "0123456789.-+eE :$*\t\nxnai";
    switch (random() % 6) {
    case 0:
        text[at] = bytes[random() % (sizeof bytes - 1)];
        break;
    case 1: { // a line lost
        const std::size_t begin = line_start(at);
        const std::size_t end = text.find('\n', at);
        text.erase(begin, end == std::string::npos ? std::string::npos : end - begin + 1);
        break;
    }
    case 2: { // a line doubled
        const std::size_t begin = line_start(at);
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin + 1);
        text.insert(begin, line);
        break;
    }
    case 3: { // a number replaced by an extreme one
        std::size_t begin = text.find_first_of("0123456789", at);
        if (begin == std::string::npos)
            break;
        while (begin > 0 && (std::isdigit(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '.'))
            --begin;
        std::size_t end = begin;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
            ++end;
        text.replace(begin, end - begin, extremes[random() % std::size(extremes)]);
        break;
    }
    case 4:
        text.resize(at);
        break;
    default: // two bytes changed
        text[at] = bytes[random() % (sizeof bytes - 1)];
        text[random() % text.size()] = bytes[random() % (sizeof bytes - 1)];
        break;
    }
}

TEST(Corrupted, EveryDamagedStudyEndsCleanly)
{
    {
        OrvaCase sound;
        make_study(sound);
        run_ok(sound); // the study itself runs
    }
    std::mt19937 random(20261221);
    int failures = 0, successes = 0;
    for (int k = 0; k < 800; ++k) {
        OrvaCase study;
        make_study(study);
        study.write_inputs();
        const int damages = 1 + static_cast<int>(random() % 3);
        for (int d = 0; d < damages; ++d)
            spoil(study, random);
        study.write_inputs();
        const OrvaRun run = study.run({ QStringLiteral("-r") }, 60000);
        ASSERT_FALSE(run.crashed) << "set " << k << ": a crash or still running after 60 s\n" << run.err.toStdString();
        ASSERT_TRUE(run.status == 0 || run.status == 1) << "set " << k << ": exit " << run.status << "\n"
                                                        << run.err.toStdString();
        (run.status == 0 ? successes : failures) += 1;
        if (QFile::exists(study.path("case.BIN"))) {
            const BinResult bin = study.bin();
            for (std::size_t t = 0; t < bin.times.size(); ++t)
                for (int i = 0; i < bin.sections; ++i)
                    ASSERT_TRUE(std::isfinite(bin.z[t][i]) && std::isfinite(bin.q[t][i])) << "set " << k;
        }
    }
    std::cout << "corrupted sets: " << successes << " ran, " << failures << " refused\n";
    EXPECT_GT(successes, 50); // the damage leaves many sets usable: the runs really compute
    EXPECT_GT(failures, 50);
}

} // namespace
