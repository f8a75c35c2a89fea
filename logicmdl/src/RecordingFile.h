#pragma once

#include <QByteArray>
#include <QString>

// A recording file as the module writes it (downloads, local recordings and
// save-as copies): a 128-byte text header naming the device, the channel and
// the recorded span, a payload that grows with the recorded seconds, and, once
// the file is complete, the 16-byte trailer whose text after ":" is the file
// type that the player reads and hands back when it opens the file.
class RecordingFile
{
public:
    static constexpr int kFileType = 1;
    static constexpr int kHeaderSize = 128;
    static constexpr int kTrailerSize = 16;
    static constexpr int kBytesPerSecond = 256;

    struct Info
    {
        QString devId;
        int channel = 0;      // 0-based
        qint64 start = 0;     // seconds since 1970
        qint64 end = 0;
    };

    // "%1_%2_%3_%4": device, 0-based channel, start and end as
    // "yyyyMMddhhmmss" in local time, the name the file pages read back.
    static QString baseName(const Info &info);
    // Commands name a folder (the pages' download or video folder) and the
    // module names the file: a path that is a folder, ends in a separator or
    // has no suffix in its last part. Any other path names the file itself.
    static bool namesFolder(const QString &path);
    // Where a file for info goes: folder/base name + suffix, or the path itself.
    static QString place(const QString &path, const Info &info, const QString &suffix);

    // Writes header and payload for the seconds recorded so far; complete adds
    // the trailer. Rewriting a file with a longer span grows it. False when the
    // file cannot be written.
    static bool write(const QString &path, const Info &info, qint64 seconds, bool complete);
    // Completes a file written under a running name and, when the command
    // named a folder, moves it to folder/base name + ".dav" (a file already
    // there is replaced). *finalPath gets where it ended up.
    static bool complete(const QString &running, const QString &folder, const Info &info,
                         QString *finalPath = nullptr);
    // A complete recording file of the module; false for any other file.
    static bool read(const QString &path, Info *info);
    static QByteArray trailer();
};
