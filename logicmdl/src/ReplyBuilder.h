#pragma once

#include "DecoderMatrixSim.h"
#include "Kavo_Proto_t.h"

#include <QString>

#include <functional>

class DecoderSim;
class MediaActions;
class SessionTracker;
class SimInstallation;

// Turns one command into its reply, as the client reads it: the result in
// nArg1 (0 or a negative error), the fields the client converts for that code
// and the attachment it expects back. Also changes the simulated state the
// command acts on. Runs on the module's reply thread.
class ReplyBuilder
{
public:
    struct Parts
    {
        SimInstallation *installation = nullptr;
        SessionTracker *sessions = nullptr;
        DecoderSim *decoders = nullptr;
        std::function<void(int hWnd, const QString &devId, int channel, const QString &label)> paint;
        std::function<void(int hWnd)> stopPainting;
        std::function<QString()> alarmPictureFolder;
        MediaActions *media = nullptr;
        // Where the snapshot of a face-match record goes below the alarm
        // picture folder; empty when the device keeps no record of that index.
        std::function<QString(const QString &devId, const QByteArray &index)> faceSnapshot;
    };

    explicit ReplyBuilder(const Parts &parts);

    // The command's attachment passes to the builder: it either rides back in
    // the reply or is freed here. A forced result replaces the simulated one;
    // a forced failure changes no state. False when the code has no reply.
    // The answers of each code are the rules of ReplyFamilies (ReplyRequest.h).
    bool build(const Kavo_Proto_t &command, const int *forcedResult, Kavo_Proto_t *reply);

    // The device id a command names: szData for logins, szText2 for logouts,
    // szText1 for the others.
    static QString commandDeviceId(const Kavo_Proto_t &command);
    static bool hasReply(int code);

private:
    Parts m_parts;
    DecoderMatrixSim m_matrices;
};
