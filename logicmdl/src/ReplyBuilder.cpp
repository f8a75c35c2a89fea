/*
 * Dispatches a command to the one rule registered for its code and settles who owns the attachment
 * afterwards. The families' tables are merged into a single map at load time; build() prepares a
 * reply that echoes the command, lets the rule fill it through a ReplyRequest, and then frees what
 * the rule did not pass on.
 */
#include "ReplyBuilder.h"

#include "AttachmentRules.h"
#include "KavoOwnership.h"
#include "KavoText.h"
#include "LogicMdlCode.h"
#include "ReplyRequest.h"

#include <cstring>
#include <unordered_map>

namespace {

using RuleTable = std::unordered_map<int, ReplyRule>;

RuleTable buildRules()
{
    RuleTable rules;
    for (const auto *family : {&ReplyFamilies::live(), &ReplyFamilies::playback(), &ReplyFamilies::ptz(),
                               &ReplyFamilies::device(), &ReplyFamilies::decoder()}) {
        for (const ReplyRule &rule : *family) {
            // emplace keeps the first rule of a code, so a duplicate would be ignored where
            // asserts are compiled out.
            const bool added = rules.emplace(rule.code, rule).second;
            Q_ASSERT_X(added, "ReplyBuilder", "a command code is answered by two families");
            Q_UNUSED(added)
        }
    }
    return rules;
}

// Built when the module is loaded, so it outlives the module's threads at exit.
const RuleTable g_rules = buildRules();

const ReplyRule *ruleFor(int code)
{
    const auto found = g_rules.find(code);
    return found == g_rules.end() ? nullptr : &found->second;
}

} // namespace

ReplyBuilder::ReplyBuilder(const Parts &parts)
    : m_parts(parts)
{
}

QString ReplyBuilder::commandDeviceId(const Kavo_Proto_t &c)
{
    switch (c.nCode) {
    case LM_DEVICE_LOGIN:
    case LM_DEVICE_MODIFY:
        return QString::fromLocal8Bit(KavoText::read(c.szData));
    case LM_DEVICE_LOGOUT:
        return QString::fromLocal8Bit(KavoText::read(c.szText2));
    // These two codes yield an empty device id.
    case LM_DEVICE_SEARCH:
    case LM_PLAYBACK_SAVE_START:
        return {};
    default:
        return QString::fromLocal8Bit(KavoText::read(c.szText1));
    }
}

bool ReplyBuilder::hasReply(int code)
{
    const ReplyRule *rule = ruleFor(code);
    return rule && rule->replies;
}

bool ReplyBuilder::build(const Kavo_Proto_t &c, const int *forced, Kavo_Proto_t *out)
{
    Kavo_Proto_t &r = *out;
    ClearKavoProto(r);
    r.nCode = c.nCode;
    r.nArg0 = c.nArg0;
    r.nArg7 = c.nArg7;
    std::memcpy(r.szText1, c.szText1, sizeof r.szText1);

    const ReplyRule *rule = ruleFor(c.nCode);
    if (rule) {
        ReplyRequest request(m_parts, m_matrices, c, forced, r);
        rule->answer(request);
    }
    // Runs after the rule, which may still read the attachment. If the rule put the same pointer
    // into the reply, ownership went with it and freeing here would leave the reply dangling. A
    // command without a rule has its block freed too.
    if (AttachmentRules::isBlock(c.pBuffer) && r.pBuffer != c.pBuffer)
        FreeKavoBlock(c.pBuffer);
    return rule && rule->replies;
}
