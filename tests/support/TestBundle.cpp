/*
 * Keeps a map from program name to main function, filled during static initialisation and searched
 * once by the name the executable was started under.
 */
#include "TestBundle.h"

#include <cstdio>
#include <cstring>

// Built on the first call, so a registration finds the map ready whichever source initialises
// first.
std::map<std::string, TestBundle::Main> &TestBundle::programs()
{
    // Filled by static initialisers of the test sources, in any order.
    static std::map<std::string, Main> registered;
    return registered;
}

std::string TestBundle::programName(const char *path, bool dropExtension)
{
    const char *slash = std::strrchr(path, '/');
    std::string name = slash ? slash + 1 : path;
    if (dropExtension) {
        // Only the last extension goes: "dir/a.b.cpp" gives "a.b", while ".cpp" stays whole.
        const std::string::size_type dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0)
            name.erase(dot);
    }
    return name;
}

bool TestBundle::add(const char *sourceFile, Main main)
{
    const std::string name = programName(sourceFile, true);
    // A duplicate leaves the first entry in place, so the second program could never be started.
    if (!programs().emplace(name, std::move(main)).second) {
        std::fprintf(stderr, "two test programs named %s in one bundle\n", name.c_str());
        std::abort();
    }
    return true;
}

int TestBundle::run(int argc, char *argv[])
{
    const std::string name = argc > 0 ? programName(argv[0], false) : std::string();
    const auto found = programs().find(name);
    if (found != programs().end())
        return found->second(argc, argv);
    std::fprintf(stderr, "%s: no test program of that name here; start one of:\n", name.c_str());
    for (const auto &program : programs())
        std::fprintf(stderr, "  %s\n", program.first.c_str());
    return 1;
}
