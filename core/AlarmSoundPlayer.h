#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Plays alarm WAV files through SDL's audio output, one at a time, and starts
// at most one sound within 3000 ms so that a burst of alarms gives one sound.
// The state exists once per process; GlobalDataCenter initialises it at
// construction and shuts it down at destruction.
class AlarmSoundPlayer
{
public:
    static constexpr qint64 kMinIntervalMs = 3000;

    static void init();
    static void shutdown();
    static void play(const QString &path);
    // Whether the interval since the last start has passed, so play may start.
    static bool isReady();

    // Handed to SDL; runs on SDL's audio thread.
    static void fillAudio(void *userData, unsigned char *stream, int len);

    // Copies min(len, length - position) bytes of sound from position into out,
    // fills the rest with silence and returns the new position.
    static int fillFrom(const unsigned char *sound, quint32 length, int position,
                        unsigned char silence, unsigned char *out, int len);

    // What the player holds now, for checks without listening.
    struct Status
    {
        int started = 0;        // sounds started since init
        QString path;           // the last sound started
        quint32 length = 0;     // bytes of the held sound, 0 when none is held
        int position = 0;       // bytes handed to the output so far
        bool outputOpen = false;
    };
    static Status status();

    // Milliseconds of a steady clock; tests replace it.
    static void setClock(std::function<qint64()> clock);
};
