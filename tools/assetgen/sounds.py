"""The game's sounds, synthesised from noise and sine partials.

Each sound is made as floating-point samples, written as 16-bit mono WAV and,
for the card table's sounds, encoded to MP3 with lame; the bell, which nothing
plays, as a small 8-bit WAV.
"""

import math
import os
import subprocess
import tempfile
import wave

import numpy as np

from . import programs

RATE = 44100


def _time(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _svf_bandpass(signal, centre_hz, q):
    """State-variable band-pass whose centre may change per sample."""
    centre = np.broadcast_to(np.asarray(centre_hz, dtype=float), signal.shape)
    f = 2.0 * np.sin(np.pi * np.minimum(centre, RATE / 6.0) / RATE)
    damping = 1.0 / q
    low = band = 0.0
    out = np.empty_like(signal)
    for i, x in enumerate(signal):
        high = x - low - damping * band
        band += f[i] * high
        low += f[i] * band
        out[i] = band
    return out


def _lowpass(signal, cutoff_hz):
    a = math.exp(-2.0 * math.pi * cutoff_hz / RATE)
    out = np.empty_like(signal)
    y = 0.0
    for i, x in enumerate(signal):
        y = (1 - a) * x + a * y
        out[i] = y
    return out


def _normalise(signal, peak):
    return signal * (peak / (np.abs(signal).max() + 1e-12))


def _edges(signal, fade_in=0.002, fade_out=0.01):
    """Short ramps at both ends so that no sound starts or stops with a click."""
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    signal = signal.copy()
    if n_in:
        signal[:n_in] *= np.linspace(0, 1, n_in)
    if n_out:
        signal[-n_out:] *= np.linspace(1, 0, n_out)
    return signal


def deal():
    """A card sliding across the felt: band-passed noise sweeping upwards."""
    rng = np.random.default_rng(11)
    t = _time(0.32)
    noise = rng.standard_normal(t.size)
    centre = 1200 + 4200 * (t / t[-1]) ** 0.7
    swish = _lowpass(_svf_bandpass(_svf_bandpass(noise, centre, 1.2), centre, 1.2), 7000)
    envelope = np.minimum(t / 0.035, 1.0) * np.exp(-np.maximum(t - 0.035, 0) / 0.08)
    return _edges(_normalise(swish * envelope, 0.7))


def click():
    """A soft tick: a very short damped knock with a little breath of noise."""
    rng = np.random.default_rng(12)
    t = _time(0.07)
    knock = (np.sin(2 * np.pi * 1850 * t) * np.exp(-t / 0.006)
             + 0.5 * np.sin(2 * np.pi * 3900 * t) * np.exp(-t / 0.003))
    breath = _lowpass(_lowpass(rng.standard_normal(t.size), 3000), 3000) * np.exp(-t / 0.004)
    return _edges(_normalise(knock + 0.6 * breath, 0.5), 0.0005, 0.01)


def drag():
    """A card lifted off the table: a brief rising whoosh over a low bump."""
    rng = np.random.default_rng(13)
    t = _time(0.24)
    noise = rng.standard_normal(t.size)
    centre = 500 + 2300 * (t / t[-1])
    whoosh = _lowpass(_svf_bandpass(_svf_bandpass(noise, centre, 1.5), centre, 1.5), 5000)
    envelope = np.sin(np.pi * np.clip(t / t[-1], 0, 1)) ** 1.5
    bump = np.sin(2 * np.pi * (220 * t + 300 * t * t)) * np.exp(-t / 0.05)
    lift = _normalise(whoosh * envelope, 1.0) + 0.3 * _normalise(bump, 1.0)
    return _edges(_normalise(lift, 0.6))


def _tone(freq, duration, attack=0.015, decay=0.35, brightness=0.55):
    """A warm brass-like note: decaying harmonics with a touch of vibrato."""
    t = _time(duration)
    vibrato = 1 + 0.004 * np.sin(2 * np.pi * 5.5 * t) * np.minimum(t / 0.2, 1)
    phase = 2 * np.pi * freq * np.cumsum(vibrato) / RATE
    note = sum((brightness ** (k - 1)) * np.sin(k * phase) for k in range(1, 7))
    envelope = np.minimum(t / attack, 1.0) * np.exp(-t / decay)
    # Let every note go with a short release, never a hard stop.
    release = int(0.06 * RATE)
    envelope[-release:] *= np.linspace(1, 0, release) ** 2
    return note * envelope


def _mix(length, parts):
    out = np.zeros(int(length * RATE))
    for start, samples in parts:
        i = int(start * RATE)
        n = min(samples.size, out.size - i)
        out[i:i + n] += samples[:n]
    return out


def _room(signal):
    """A little space round the fanfare: a few feedback echoes, kept short."""
    out = signal.copy()
    for delay, gain in ((0.031, 0.22), (0.047, 0.18), (0.071, 0.12)):
        d = int(delay * RATE)
        echo = np.zeros_like(signal)
        echo[d:] = signal[:-d] * gain
        out += echo
    return out


def win():
    """A short rising fanfare that settles on a held major chord."""
    c5, e5, g5, c6 = 523.25, 659.25, 783.99, 1046.50
    length = 2.0
    parts = [
        (0.00, _tone(c5, 0.30, decay=0.25)),
        (0.15, _tone(e5, 0.30, decay=0.25)),
        (0.30, _tone(g5, 0.30, decay=0.25)),
        (0.45, 0.9 * _tone(c6, 1.55, decay=0.55)),
        (0.45, 0.55 * _tone(g5, 1.55, decay=0.55)),
        (0.45, 0.55 * _tone(e5, 1.55, decay=0.55)),
        (0.45, 0.45 * _tone(c5 / 2, 1.55, decay=0.6, brightness=0.4)),
    ]
    fanfare = _room(_mix(length, parts))
    return _edges(_normalise(fanfare, 0.8), 0.002, 0.15)


def ding():
    """A bell: inharmonic partials that ring out over about a second."""
    t = _time(1.1)
    base = 1318.5
    partials = ((1.0, 1.0, 0.45), (2.0, 0.35, 0.25), (2.76, 0.25, 0.18),
                (5.40, 0.12, 0.08), (0.5, 0.25, 0.5))
    bell = sum(amp * np.sin(2 * np.pi * base * ratio * t) * np.exp(-t / decay)
               for ratio, amp, decay in partials)
    return _edges(_normalise(bell, 0.75), 0.001, 0.05)


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = np.clip(np.round(samples * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


# Nothing in the game plays the bell: it is carried because the asset table
# lists it, and the page loads all that is carried. So it is kept small, a
# third of the rate (its highest partial, 7.1 kHz, stays below the new limit)
# in 8-bit samples.
BELL_STEP = 3


def write_small_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = np.clip(np.round(samples[::BELL_STEP] * 127) + 128, 0, 255).astype("u1")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE // BELL_STEP)
        out.writeframes(pcm.tobytes())


def write_mp3(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="marlowick-snd-") as work:
        source = os.path.join(work, "sound.wav")
        write_wav(source, samples)
        subprocess.run([programs.find("lame", "lame"), "--quiet", "-m", "m", "-b", "128", "--noreplaygain",
                        source, path], check=True)
