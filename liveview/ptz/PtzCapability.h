#pragma once

// The check before the pad's moves, a go-to preset and the line scan: the
// channel plays, that is, the logic module has its main or its sub stream
// open. Commands for a channel that does not play are skipped silently.
bool ptzChannelPlays(int devId, int way);
