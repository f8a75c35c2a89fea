#!/usr/bin/env python3
"""Writes the client's alarm sounds: one short tone per alarm type, 16 kHz mono
16-bit WAV, into the folder of this script. Run it again after changing a tone;
the files it writes are kept in the repository."""
import math
import os
import struct
import wave

RATE = 16000
VOLUME = 0.45


def tone(start_hz, end_hz, seconds):
    """A sine sweeping from start_hz to end_hz, faded in and out by 5 ms."""
    count = int(RATE * seconds)
    fade = int(RATE * 0.005)
    phase = 0.0
    samples = []
    for i in range(count):
        hz = start_hz + (end_hz - start_hz) * i / max(1, count - 1)
        phase += 2 * math.pi * hz / RATE
        level = min(1.0, i / fade, (count - 1 - i) / fade)
        samples.append(VOLUME * level * math.sin(phase))
    return samples


def chord(hz_list, seconds):
    parts = [tone(hz, hz, seconds) for hz in hz_list]
    return [sum(values) / len(values) for values in zip(*parts)]


def silence(seconds):
    return [0.0] * int(RATE * seconds)


# File names as the default sound settings name them.
SOUNDS = {
    # Motion: two short beeps.
    "motiondetect": tone(880, 880, 0.12) + silence(0.08) + tone(880, 880, 0.12),
    # Video lost: a falling tone.
    "videolost": tone(880, 330, 0.6),
    # Video blocked: three quick beeps.
    "videoshelter": sum((tone(660, 660, 0.08) + silence(0.06) for _ in range(3)), []),
    # Line crossed: a rising tone.
    "lineinvade": tone(440, 990, 0.5),
    # Zone entered: two alternating notes, twice.
    "earainvade": (tone(600, 600, 0.12) + tone(800, 800, 0.12)) * 2,
    # Face matched: a soft two-note chime.
    "facedetect": chord([1047, 1319], 0.25) + chord([784, 1047], 0.3),
    # Disk error: a low pulsed buzz.
    "diskerror": sum((tone(220, 220, 0.15) + silence(0.07) for _ in range(3)), []),
    # External alarm input: a short siren.
    "externalalarm": tone(700, 1100, 0.3) + tone(1100, 700, 0.3),
}


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))


if __name__ == "__main__":
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, samples in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), samples)
