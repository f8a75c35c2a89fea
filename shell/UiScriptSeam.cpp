#include "UiScriptSeam.h"

#include "InputTrace.h"
#include "MainWindow.h"
#include "UiScript.h"

void startUiScriptSeam()
{
    UiScript::startWhenRequested();
    InputTrace::installWhenRequested();
    // The start-up benchmark measures the same installation without pages.
    if (qEnvironmentVariableIsSet("TAVREX_NO_PAGES"))
        MainWindow::setPagesAtStart(false);
}
