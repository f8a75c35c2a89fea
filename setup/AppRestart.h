#pragma once

#include <QCoreApplication>

class QSettings;

// Ends the program for a restart after a settings change or an import: marks
// the single-instance segment so that the restarted client is not taken for a
// second one, then asks the main window to log out with the restart code.
class AppRestart
{
    Q_DECLARE_TR_FUNCTIONS(AppRestart)
public:
    static void request();
    // Asks whether to save settings and restart; true on Yes when the
    // logged-in user may change settings.
    static bool confirmSettingsSave();
    // Writes config out; when that fails, tells the operator and returns
    // false, so that no restart runs on the old settings.
    static bool writeOut(QSettings &config);
};
