#pragma once

#include "ReplyBuilder.h"

#include <QString>

#include <climits>
#include <cstddef>
#include <vector>

class DecoderMatrixSim;
class MediaActions;

// One command being answered: the command, the reply being filled and what
// the answer may use of the simulation. A forced result replaces the simulated
// one; a forced failure changes no state.
class ReplyRequest
{
public:
    static constexpr int kNoChannel = INT_MIN;
    static constexpr int kErrFile = -5;

    ReplyRequest(const ReplyBuilder::Parts &parts, DecoderMatrixSim &matrices, const Kavo_Proto_t &command,
                 const int *forced, Kavo_Proto_t &reply);

    int decide(int natural) const { return forced ? *forced : natural; }
    bool forcedFailure() const { return forced && *forced != 0; }

    // 0, or why the command's device (and channel, unless kNoChannel) cannot answer.
    int deviceCheck(int channel, bool needPtz = false) const;
    // Paints or stops the picture of a window; window 0 is none.
    void paint(int hWnd, int channel, const QString &label) const;
    void stopPainting(int hWnd) const;

    static QString path(const char *field, size_t size);
    static void copyField(char *dst, const char *src, size_t size);

    const ReplyBuilder::Parts &parts;
    DecoderMatrixSim &matrices;
    MediaActions &media;
    const Kavo_Proto_t &c;
    Kavo_Proto_t &r;
    const int *forced;
    const QString dev;
};

// The answer to one command code; `replies` is false for commands the module
// carries out without a reply.
struct ReplyRule
{
    int code;
    void (*answer)(ReplyRequest &request);
    bool replies;
};

// The rules of each family of commands, one table per source file.
namespace ReplyFamilies {
const std::vector<ReplyRule> &live();
const std::vector<ReplyRule> &playback();
const std::vector<ReplyRule> &ptz();
const std::vector<ReplyRule> &device();
const std::vector<ReplyRule> &decoder();
} // namespace ReplyFamilies
