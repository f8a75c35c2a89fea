#pragma once

// Ends the program for a restart after a settings change or an import: marks
// the single-instance segment so that the restarted client is not taken for a
// second one, then asks the main window to log out with the restart code.
class AppRestart
{
public:
    static void request();
};
