#pragma once

// The services are released one after another when the main window goes.
// A getter reached after that (a late report on the logic module's thread,
// a destructor further down the order) must not build its service again
// behind the teardown: once close() was called, the getter of a service that
// is gone answers null.
class ServiceLifetime
{
public:
    static void close();
    static bool isClosed();
    // Lets the services be built again after a teardown; tests that destroy
    // a main window call it before the next one.
    static void reopen();
};
