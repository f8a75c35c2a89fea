#pragma once

// Test programs of one folder are linked into one executable, a bundle, with
// a hard link named after each program. Each program's main registers itself
// here under the name of its source file; the bundle's main runs the one
// named by the file it was started as, so every program keeps its own name,
// arguments and behaviour.

#include <functional>
#include <map>
#include <string>

class TestBundle
{
public:
    using Main = std::function<int(int argc, char *argv[])>;

    // Registers the main of the program built from <sourceFile> (its base
    // name without extension); returns true so that it can initialise a
    // static.
    static bool add(const char *sourceFile, Main main);

    // Runs the program named by argv[0]'s base name, or lists the programs
    // of the bundle and fails.
    static int run(int argc, char *argv[]);

    static std::string programName(const char *path, bool dropExtension);

private:
    static std::map<std::string, Main> &programs();
};
