#pragma once

class LogicMdlImpl;

// Stops the threads of every module instance still alive when the process
// ends: when the application object goes, or at exit in a program without
// one. A client that never destroys its instance would otherwise leave the
// report thread ticking while the process-wide state it uses is destroyed.
class ExitStop
{
public:
    static void add(LogicMdlImpl *mdl);
    // Before the instance is destroyed; after it, the exit no longer touches it.
    static void remove(LogicMdlImpl *mdl);

private:
    static void stopAll();
};
