#pragma once

#include <QByteArray>
#include <QString>

// What a recording file tells the local player about itself. Its base name
// reads "%1_%2_%3_%4" (device id, 0-based channel, start, end); its last 16
// bytes hold a text whose part after the first ":" is the file type that the
// module is handed when it opens the file.
class LocalFileIdentity
{
public:
    static constexpr int kTrailerSize = 16;

    // The type a trailer names; previous when it holds no ":".
    static int fileType(const QByteArray &trailer, int previous);
    // The trailer of a file; empty when it cannot be read.
    static QByteArray readTrailer(const QString &path);
    // The device id and the 1-based channel of a base name; text that is not
    // a number counts as 0.
    static void channelOf(const QString &baseName, int *devId, int *channel);
    // Where a save-as copy goes: the chosen file's folder and base name with
    // the device id and 0-based channel in front, "%1/%2_%3_%4.%5", so that
    // the lists and the player read them back; the chosen suffix, else
    // defaultSuffix.
    static QString copyTarget(const QString &chosen, const QString &devIdText, int channel,
                              const QString &defaultSuffix);
};
