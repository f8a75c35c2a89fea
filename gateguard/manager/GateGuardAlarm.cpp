/*
 * Maps a terminal's event type text to a verify mode by exact, case-sensitive match, and a verify
 * mode to the operator's translated text. Neither function keeps state; the mode number is all
 * that links them.
 */
#include "GateGuardAlarm.h"

#include <QCoreApplication>

#include <cstring>

int GateGuardAlarm::verifyModeOf(const char *eventType)
{
    static const struct { const char *text; int mode; } kModes[] = {
        {"face_0", FaceIdent}, {"face_1", FaceNoRight}, {"card_0", Card}, {"card_1", CardNoRight},
    };
    for (const auto &entry : kModes) {
        // A null text matches no entry and so ends as Stranger, just as "face_2" does.
        if (eventType && std::strcmp(eventType, entry.text) == 0)
            return entry.mode;
    }
    return Stranger;
}

QString GateGuardAlarm::verifyModeText(int mode)
{
    switch (mode) {
    case Stranger: return QCoreApplication::translate("RealtimeTable", "Stranger");
    case FaceIdent: return QCoreApplication::translate("RealtimeTable", "Face Ident");
    case FaceNoRight: return QCoreApplication::translate("RealtimeTable", "Face Ident(no permission)");
    case Card: return QCoreApplication::translate("RealtimeTable", "By card");
    case CardNoRight: return QCoreApplication::translate("RealtimeTable", "By card(no permission)");
    default: return QString();
    }
}
