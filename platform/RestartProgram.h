#pragma once

#include <QString>

// The restart after a logout: the client ends its event loop with exitCode and
// starts the restart program "gd" from its own folder, which waits for this
// process to end and then starts the client again.
class RestartProgram
{
public:
    static constexpr int exitCode = 5;

    // The absolute path of "gd" beside the running program.
    static QString programPath();

    // Starts "gd" detached in the working folder, handing it this process's id
    // and the client's file name. True when it started.
    static bool launch();

    // What "gd" does with its arguments: the program to start is a plain file
    // name of its own folder, never a path.
    static bool isPlainProgramName(const QString &name);
};
