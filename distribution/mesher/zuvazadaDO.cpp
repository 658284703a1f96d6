// The mesher program: reads an ST file, interpolates cross-sections and
// writes the meshed reach as an M file.
#include "Interpolation.h"
#include "Numbers.h"
#include "StFile.h"

#include <iostream>

using namespace mesher;

namespace {

constexpr const char* usage = "Usage: zuvazadaDO <ST_FILE> <M_FILE> <STEP> <FIRST> <LAST> "
                              "<GUIDE_LINE_1> <GUIDE_LINE_2> <LPLAN 0|1> <LM 1|2|3> <LINEAR 0|1>";

// A type of its own lets main tell a wrong command line, answered with the usage text and exit
// code 1, from a failure of the work itself, which gives 2.
class ArgumentError : public MeshError {
public:
    using MeshError::MeshError;
};

std::string quoted(const char* text) { return std::string("'") + text + "'"; }

double real_argument(const char* text, const char* what)
{
    // The whole argument must be a number: "2,5" is refused, not read as 2.
    const auto value = parse_double(text);
    if (!value)
        throw ArgumentError(std::string(what) + ": " + quoted(text) + " is not a number");
    return *value;
}

int int_argument(const char* text, const char* what)
{
    const auto value = parse_int(text);
    if (!value)
        throw ArgumentError(std::string(what) + ": " + quoted(text) + " is not an integer");
    return *value;
}

// Exactly "0" or "1" is accepted; "true" or "01" is an error.
bool flag_argument(const char* text, const char* what)
{
    const std::string flag = text;
    if (flag != "0" && flag != "1")
        throw ArgumentError(std::string(what) + ": " + quoted(text) + " is neither 0 nor 1");
    return flag == "1";
}

// Reads argv[3] to argv[10] without checking that they exist, so main must test argc first.
MeshOptions options_from(char** argv)
{
    MeshOptions options;
    options.step = real_argument(argv[3], "step");
    options.first = int_argument(argv[4], "first cross-section");
    options.last = int_argument(argv[5], "last cross-section");
    options.guide1 = argv[6];
    options.guide2 = argv[7];
    options.lplan = flag_argument(argv[8], "lplan");
    options.lm = int_argument(argv[9], "guide-line mode");
    options.linear = flag_argument(argv[10], "linear");
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // argc includes the program name, so 10 arguments make 11.
    if (argc != 11) {
        std::cerr << "zuvazadaDO: 10 arguments expected, " << argc - 1 << " given\n" << usage << '\n';
        return 1;
    }
    try {
        // The options are checked before the input is read, and the output is opened only after
        // the interpolation has succeeded, so an earlier failure leaves an existing M file alone.
        const MeshOptions options = options_from(argv);
        Bief bief = read_st_file(argv[1]);
        interpolate_sections(bief, options);
        write_st_file(bief, argv[2]);
        std::cout << "zuvazadaDO: " << bief.sections.size() << " cross-sections written to " << argv[2] << '\n';
        return 0;
    } catch (const ArgumentError& error) {
        std::cerr << "zuvazadaDO: " << error.what() << '\n' << usage << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "zuvazadaDO: " << error.what() << '\n';
        return 2;
    }
}
