#include "AlarmSoundPlayer.h"

#include "CoreLog.h"

#include <QDebug>

#include <SDL.h>

#include <chrono>
#include <cstring>

namespace {

// The audio thread reads the buffer, the length and the position; play()
// touches them only while no output is open, so they need no lock.
SDL_AudioSpec s_spec;
Uint8 *s_buffer = nullptr;
Uint32 s_length = 0;
int s_position = 0;

qint64 s_clockStart = 0;
int s_started = 0;
QString s_lastPath;
std::function<qint64()> s_clock;

qint64 nowMs()
{
    if (s_clock)
        return s_clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// About 10-20 ms of sound: the largest power of two not above freq / 50.
Uint16 outputSamples(int freq)
{
    Uint16 samples = 64;
    while (samples < 4096 && samples * 2 <= freq / 50)
        samples *= 2;
    return samples;
}

void freeSound()
{
    if (s_buffer)
        SDL_FreeWAV(s_buffer);
    s_buffer = nullptr;
    s_length = 0;
    s_position = 0;
}

} // namespace

void AlarmSoundPlayer::init()
{
    // SDL would take SIGINT and SIGTERM for its own event queue, which nobody
    // reads here: the process would ignore kill and Ctrl+C.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) < 0)
        qCDebug(lcCore) << "SDL audio init error!";
    s_started = 0;
    s_lastPath.clear();
    s_clockStart = nowMs();
}

void AlarmSoundPlayer::shutdown()
{
    SDL_CloseAudio();
    freeSound();
    SDL_Quit();
}

bool AlarmSoundPlayer::isReady()
{
    return nowMs() - s_clockStart >= kMinIntervalMs;
}

void AlarmSoundPlayer::play(const QString &path)
{
    if (path.isEmpty() || !isReady())
        return;

    // A sound that has ended still keeps the output open and playing silence.
    if (SDL_GetAudioStatus() != SDL_AUDIO_STOPPED)
        SDL_CloseAudio();
    freeSound();

    SDL_RWops *file = SDL_RWFromFile(path.toUtf8().constData(), "rb");
    SDL_zero(s_spec);
    if (!SDL_LoadWAV_RW(file, 1, &s_spec, &s_buffer, &s_length)) {
        s_buffer = nullptr;
        s_length = 0;
        qCDebug(lcCore) << "SDL load wave error:" << SDL_GetError();
        return;
    }

    // A wave file asks for 4096-sample buffers (256 ms at 16 kHz), and closing
    // the output waits up to three buffers on this thread, the GUI's.
    s_spec.samples = outputSamples(s_spec.freq);
    s_spec.callback = &AlarmSoundPlayer::fillAudio;
    s_spec.userdata = nullptr;
    if (SDL_OpenAudio(&s_spec, nullptr) < 0) {
        qCDebug(lcCore) << "SDL open audio failed:" << SDL_GetError();
        freeSound();
        return;
    }
    SDL_PauseAudio(0);
    s_clockStart = nowMs();
    ++s_started;
    s_lastPath = path;
}

void AlarmSoundPlayer::fillAudio(void *, unsigned char *stream, int len)
{
    s_position = fillFrom(s_buffer, s_length, s_position, s_spec.silence, stream, len);
}

int AlarmSoundPlayer::fillFrom(const unsigned char *sound, quint32 length, int position,
                               unsigned char silence, unsigned char *out, int len)
{
    if (len <= 0)
        return position;
    qint64 left = sound ? qint64(length) - position : 0;
    if (left < 0)
        left = 0;
    const int take = int(qMin<qint64>(len, left));
    if (take > 0)
        std::memcpy(out, sound + position, size_t(take));
    if (take < len)
        std::memset(out + take, silence, size_t(len - take));
    return position + take;
}

AlarmSoundPlayer::Status AlarmSoundPlayer::status()
{
    Status s;
    s.started = s_started;
    s.path = s_lastPath;
    s.outputOpen = SDL_GetAudioStatus() != SDL_AUDIO_STOPPED;
    SDL_LockAudio();
    s.length = s_buffer ? s_length : 0;
    s.position = s_position;
    SDL_UnlockAudio();
    return s;
}

void AlarmSoundPlayer::setClock(std::function<qint64()> clock)
{
    s_clock = std::move(clock);
}
