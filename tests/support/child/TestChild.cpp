// A child process for the solver-chain tests: each word pair is an action.
//   print <text>   writes the text and a line break
//   bytes          writes a line with a byte that is not UTF-8
//   tick <n>       writes "tick <i>" every 20 ms, n times
//   pid            writes "pid <its process id>"
//   sleep <ms>     waits silently, as a solver writing only its own files
//   exit <code>    ends with that status
//   half <text>    writes the text in two writes 50 ms apart, then a line break
//   chatty <n>     writes n lines "line <i>" as fast as it can
//   record <file>  writes every argument after it into the file, one a line,
//                  and ends with 0 (an editor that tells what it was given)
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
        } else if (std::strcmp(action, "half") == 0) {
            const std::size_t size = std::strlen(value);
            std::fwrite(value, 1, size / 2, stdout);
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::printf("%s\n", value + size / 2);
            ++i;
        } else if (std::strcmp(action, "chatty") == 0) {
            for (long n = 0; n < std::atol(value); ++n)
                std::printf("line %ld\n", n);
            ++i;
        } else if (std::strcmp(action, "record") == 0) {
            std::FILE* file = std::fopen(value, "w");
            if (!file)
                return 1;
            for (int k = i + 2; k < argc; ++k)
                std::fprintf(file, "%s\n", argv[k]);
            std::fclose(file);
            return 0;
        } else if (std::strcmp(action, "exit") == 0) {
            std::fflush(stdout);
            return std::atoi(value);
        }
        std::fflush(stdout);
    }
    return 0;
}
