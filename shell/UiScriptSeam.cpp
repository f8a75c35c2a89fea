#include "UiScriptSeam.h"

#include "UiScript.h"

void startUiScriptSeam()
{
    UiScript::startWhenRequested();
}
