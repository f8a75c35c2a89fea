#pragma once

#include "RecordPlan.h"

#include <QHash>
#include <QList>
#include <QString>

// One device of the simulated installation, as the installation file names it.
struct SimDevice
{
    struct Person
    {
        QString name;
        int sex = 0;          // 1 male, 2 female
        int age = 0;
    };
    struct FaceLibrary
    {
        QString id;
        QString name;
        QList<Person> persons;
    };
    // A decoder node that a decoder master finds on its network.
    struct Node
    {
        QString mac;
        QString address;
        int port = 8000;
        int webPort = 80;
        QString model;
    };

    enum Kind { Encoder = 1, Decoder = 2, FaceBox = 3, SubStation = 5 };

    QString name;
    Kind kind = Encoder;
    QString address;
    int port = 8000;
    QString user;
    QString password;
    QString serial;
    QString model;
    int protocol = 1;
    int channels = 0;
    int alarmIn = 0;
    int alarmOut = 0;
    int videoOut = 0;
    bool ptz = false;
    bool locked = false;
    bool reverseRegistration = false;   // registers itself with the platform (search flag)
    // An encoder with its own web page, served on its address at webPort
    // (a port a runner without root can bind).
    bool webPage = false;
    int webPort = 8080;
    // PTZ link: a wide channel steers the PTZ channel it maps to (0-based both).
    QHash<int, int> ptzLinks;
    QList<FaceLibrary> faceLibraries;
    QList<Node> nodes;
    // What each channel (0-based) recorded; a channel without a plan records always.
    QHash<int, RecordPlan> recordPlans;

    static QString kindName(Kind kind);
    static bool kindFromName(const QString &name, Kind *kind);
};
