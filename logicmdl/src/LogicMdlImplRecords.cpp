// The record search: several answers to one command.

#include "LogicMdlImpl.h"

#include "RecordIndex.h"
#include "RecordSearchReplies.h"

void LogicMdlImpl::answerRecordSearch(const Record &command, bool scripted, const LogicMdlTest::Script &script)
{
    // Null means no override, which keeps a scripted result of 0 distinct from no script.
    const int *forced = scripted && script.overrideResult ? &script.result : nullptr;
    const bool loseEnd = RecordIndex::instance().takeLostEnd(ReplyBuilder::commandDeviceId(command->rec));
    QList<Record> replies;
    for (const Kavo_Proto_t &r : RecordSearchReplies::build(command->rec, m_installation, forced, loseEnd)) {
        Record reply = std::make_shared<OwnedRecord>();
        reply->rec = r;
        replies << reply;
    }
    if (scripted && script.silent)
        return;
    // Copies the list of shared pointers, so the replies outlive this method when the job is
    // delayed.
    auto deliverAll = [this, replies] {
        for (const Record &reply : replies)
            deliver(*reply, true);
    };
    // Without a delay the replies go out here, on the calling thread, before this method returns.
    const int delay = scripted ? script.delayMs : 0;
    if (delay > 0)
        m_replies.post(deliverAll, delay);
    else
        deliverAll();
}
