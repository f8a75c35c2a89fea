#pragma once

// Starts the file-driven dialog steps of the end-to-end tests when the
// environment asks for them. Only the client the tests start has the seam;
// in the client operators run this does nothing.
void startUiScriptSeam();
