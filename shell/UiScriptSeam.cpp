#include "UiScriptSeam.h"

#include "MainWindow.h"
#include "UiScript.h"

void startUiScriptSeam()
{
    UiScript::startWhenRequested();
    // The start-up benchmark measures the same installation without pages.
    if (qEnvironmentVariableIsSet("TAVREX_NO_PAGES"))
        MainWindow::setPagesAtStart(false);
}
