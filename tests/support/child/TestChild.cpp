// A child process for the solver-chain tests: each word pair is an action.
//   print <text>   writes the text and a line break
//   bytes          writes a line with a byte that is not UTF-8
//   tick <n>       writes "tick <i>" every 20 ms, n times
//   pid            writes "pid <its process id>"
//   sleep <ms>     waits silently, as a solver writing only its own files
//   exit <code>    ends with that status
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* action = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (std::strcmp(action, "print") == 0) {
            std::printf("%s\n", value);
            ++i;
        } else if (std::strcmp(action, "bytes") == 0) {
            std::fputs("caf\xe9!\n", stdout);
        } else if (std::strcmp(action, "tick") == 0) {
            for (int n = 0; n < std::atoi(value); ++n) {
                std::printf("tick %d\n", n);
                std::fflush(stdout);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ++i;
        } else if (std::strcmp(action, "pid") == 0) {
            std::printf("pid %ld\n", long(::getpid()));
        } else if (std::strcmp(action, "sleep") == 0) {
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(value)));
            ++i;
        } else if (std::strcmp(action, "exit") == 0) {
            std::fflush(stdout);
            return std::atoi(value);
        }
        std::fflush(stdout);
    }
    return 0;
}
