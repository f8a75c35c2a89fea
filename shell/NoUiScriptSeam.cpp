/*
 * Defines startUiScriptSeam with an empty body, so calling it does nothing.
 */
#include "UiScriptSeam.h"

void startUiScriptSeam()
{
}
