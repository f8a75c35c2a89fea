#pragma once

class QScreen;

// The screen the pointer is on, the primary screen when none; null only
// without any screen.
QScreen *screenUnderCursor();
