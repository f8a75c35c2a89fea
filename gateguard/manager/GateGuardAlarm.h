#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

// One pass event of a face terminal, as the gate pages show it.
struct GateGuardAlarm
{
    // How the person passed; the event type texts of the terminal map to it.
    enum VerifyMode {
        Stranger = 0,        // "face_2", and any text not listed here
        FaceIdent = 1,       // "face_0"
        FaceNoRight = 2,     // "face_1"
        Card = 3,            // "card_0"
        CardNoRight = 4,     // "card_1"
    };

    int verifyMode = Stranger;
    QString picturePath;     // empty when no picture could be had
    int64_t time = 0;        // seconds since 1970
    char personId[128] = {};
    // Read from the terminal for identified events, else empty.
    QString name;
    QString icNumber;
    // The person's first registered face as a local file, fetched by the
    // service with the person, off the window's thread; empty when none.
    QString facePicture;

    static int verifyModeOf(const char *eventType);
    // The operator's text of a verify mode; empty for a value outside 0 to 4.
    static QString verifyModeText(int mode);
};

Q_DECLARE_METATYPE(GateGuardAlarm)
