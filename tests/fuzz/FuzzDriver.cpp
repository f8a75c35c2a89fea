// The fuzz target's main where libFuzzer is not there: replays every file
// given (and every file in a folder given), then feeds --runs inputs of
// random length and bytes from a generator seeded with --seed. A finding of
// the sanitizers, or of the target's own checks (which abort), ends the
// program; the input that caused it is written to crash-input.bin in the
// folder the program started in (a target may make another folder current)
// first, so that it can become a regression case (a file in the target's
// folder of regressions).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sanitizer/common_interface_defs.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

std::vector<uint8_t> readFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const std::vector<uint8_t> *volatile s_current = nullptr;
std::string s_crashPath = "crash-input.bin";

// Also called from a signal handler (a check that aborts, on any thread):
// nothing but system calls.
void keepCurrentInput()
{
    const std::vector<uint8_t> *input = s_current;
    if (!input)
        return;
    const int out = ::open(s_crashPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        return;
    for (size_t at = 0; at < input->size();) {
        const ssize_t n = ::write(out, input->data() + at, input->size() - at);
        if (n <= 0)
            break;
        at += size_t(n);
    }
    ::close(out);
}

void keepInputAndAbort(int)
{
    keepCurrentInput();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

void run(const std::vector<uint8_t> &input)
{
    s_current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    s_current = nullptr;
}

int replay(const std::string &path)
{
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "no such input: %s\n", path.c_str());
        return 1;
    }
    if (!S_ISDIR(st.st_mode)) {
        run(readFile(path));
        return 0;
    }
    DIR *dir = opendir(path.c_str());
    if (!dir)
        return 1;
    int status = 0;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            status |= replay(path + '/' + entry->d_name);
    }
    closedir(dir);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    long long runs = 0;
    unsigned long long seed = 1;
    int status = 0;
    if (char *here = getcwd(nullptr, 0)) {
        s_crashPath = std::string(here) + "/crash-input.bin";
        std::free(here);
    }
    __sanitizer_set_death_callback(&keepCurrentInput);
    std::signal(SIGABRT, keepInputAndAbort);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoll(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else
            status |= replay(argv[i]);
    }
    std::mt19937_64 random(seed);
    std::vector<uint8_t> input;
    for (long long i = 0; i < runs; ++i) {
        input.resize(random() % 2048);
        for (uint8_t &byte : input)
            byte = uint8_t(random());
        run(input);
    }
    std::printf("%lld random inputs (seed %llu) and the given cases: no finding\n", runs, seed);
    return status;
}
