/*
 * Builds the playback record that follows the answer to an alarm-video command, leaving out
 * untouched for other commands.
 */
#include "AlarmVideoAnswers.h"

#include "LogicMdlCode.h"

#include <cstring>

namespace AlarmVideoAnswers {

bool follow(const Kavo_Proto_t &command, const Kavo_Proto_t &reply, Kavo_Proto_t *out)
{
    int code = 0;
    if (command.nCode == LM_ALARM_RECORD_START)
        code = LM_PLAYBACK_START;
    else if (command.nCode == LM_ALARM_RECORD_STOP)
        code = LM_PLAYBACK_STOP;
    else
        return false;
    ClearKavoProto(*out);
    out->nCode = code;
    out->nArg0 = command.nArg0;
    out->nArg1 = reply.nArg1;
    // The command's nArg1 moves to nArg2 here, because nArg1 holds the reply's result.
    out->nArg2 = command.nArg1;
    out->nArg4 = command.nArg4;
    std::memcpy(out->szText1, command.szText1, sizeof out->szText1);
    return true;
}

} // namespace AlarmVideoAnswers
