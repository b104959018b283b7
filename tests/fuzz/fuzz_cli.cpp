// libFuzzer harness: the whole of velmora-cli on any command line. The input
// is cut at each newline into the arguments (at most 16); the first names the
// command. Standard output goes to /dev/null and standard input is empty; run
// it with -close_fd_mask=2 so the program's messages do not flood the log,
// and with VELMORA_DATA naming a built data folder.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/output.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    close(null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = {"velmora-cli"};
    std::string arg;
    for (size_t i = 0; i <= size && args.size() <= 16; ++i) {
        if (i == size || data[i] == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    // A run that would print a thousand pages of candidates only costs time.
    for (const std::string& a : args)
        if (a == "--pages") return 0;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = velmora::cli::Main(static_cast<int>(args.size()), argv.data());
    if (rc < 0 || rc > 2) std::abort();
    return 0;
}
