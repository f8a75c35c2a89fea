#pragma once

#include "Kavo_Proto_t.h"

// A device reports the alarm video it plays as a playback: 809 is followed
// by 503 for the same window, 810 by 505, each with the result of the
// command's own answer.
namespace AlarmVideoAnswers {

// Fills out with the playback answer that follows the reply to command; false
// for commands that have none.
bool follow(const Kavo_Proto_t &command, const Kavo_Proto_t &reply, Kavo_Proto_t *out);

} // namespace AlarmVideoAnswers
