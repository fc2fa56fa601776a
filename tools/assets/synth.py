"""A small synthesiser: instruments, drums, reverb and the WAV writer.

Everything is vectorised with numpy (one array per note), and every noise comes from
a fixed seed, so the same score always gives the same samples.
"""
import math
import struct

import numpy as np

RATE = 44100
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_frequency(name):
    """'A4' -> 440 Hz; sharps '#' and flats 'b' follow the letter."""
    letter = name[0].upper()
    k = 1
    semitone = NOTE_NAMES[letter]
    while k < len(name) and name[k] in "#b":
        semitone += 1 if name[k] == "#" else -1
        k += 1
    octave = int(name[k:])
    midi = 12 * (octave + 1) + semitone
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(n_on, n_total, attack, decay=0.0, sustain=1.0):
    """Attack, then an optional decay towards `sustain`, then a release after the note ends."""
    t = np.arange(n_total, dtype=np.float64) / RATE
    env = np.ones(n_total)
    a = max(1, int(attack * RATE))
    env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)[: min(a, n_total)]
    if decay > 0:
        env *= sustain + (1 - sustain) * np.exp(-t * decay)
    r = n_total - n_on
    if r > 0:
        level = env[n_on - 1] if n_on > 0 else 0.0
        env[n_on:] = level * np.linspace(1.0, 0.0, r)
    return env


def phase(freq, n, vibrato=0.0, vibrato_rate=5.5, vibrato_delay=0.12, glide_from=None):
    t = np.arange(n, dtype=np.float64) / RATE
    f = np.full(n, freq)
    if glide_from:
        f = freq + (glide_from - freq) * np.exp(-t * 40)
    if vibrato > 0:
        depth = vibrato * np.clip((t - vibrato_delay) / 0.2, 0, 1)
        f = f * (1 + depth * np.sin(2 * math.pi * vibrato_rate * t))
    return np.cumsum(f) / RATE


def poly_blep(t, dt):
    """Smooths a unit step at t = 0 (t in cycles, dt = cycles per sample) against aliasing."""
    out = np.zeros_like(t)
    a = t < dt
    x = t[a] / dt[a]
    out[a] = x + x - x * x - 1
    b = t > 1 - dt
    x = (t[b] - 1) / dt[b]
    out[b] = x * x + x + x + 1
    return out


def square(p, duty):
    dt = np.maximum(np.diff(p, prepend=0.0), 1e-9)
    t = np.mod(p, 1.0)
    wave = np.where(t < duty, 1.0, -1.0)
    wave += poly_blep(t, dt) - poly_blep(np.mod(t - duty, 1.0), dt)
    return wave * 0.5


def triangle(p, steps=16):
    tri = 2 * np.abs(2 * np.mod(p, 1.0) - 1) - 1
    return np.round(tri * (steps / 2 - 0.5)) / (steps / 2 - 0.5) * 0.6


def additive(freq, n, partials):
    """Sum of decaying sines: partials = [(ratio, amplitude, decay per second), ...]."""
    t = np.arange(n, dtype=np.float64) / RATE
    out = np.zeros(n)
    for ratio, amp, decay in partials:
        f = freq * ratio
        if f >= RATE / 2 - 1000:
            continue
        out += amp * np.sin(2 * math.pi * f * t) * np.exp(-t * decay)
    return out


class Instrument:
    """Turns (frequency, seconds held, velocity) into a mono note."""

    def __init__(self, kind, **params):
        self.kind = kind
        self.p = params

    def tail(self):
        return {"pluck": 1.6, "bass_pluck": 1.2, "bell": 2.5, "pad": 1.2, "flute": 0.25}.get(self.kind, 0.12)

    def note(self, freq, held, velocity=1.0):
        p = self.p
        n_on = max(1, int(held * RATE))
        n = n_on + int(float(p.get("release", self.tail())) * RATE)
        kind = self.kind
        if kind == "square":
            ph = phase(freq, n, float(p.get("vibrato", 0.0)))
            wave = square(ph, float(p.get("duty", 0.5)))
            env = envelope(n_on, n, 0.004, float(p.get("decay", 3.0)), float(p.get("sustain", 0.7)))
        elif kind == "triangle":
            wave = triangle(phase(freq, n))
            env = envelope(n_on, n, 0.003)
        elif kind in ("pluck", "bass_pluck"):
            bright = float(p.get("bright", 1.0))
            count = 6 if kind == "bass_pluck" else 12
            pos = 0.18
            partials = []
            for k in range(1, count + 1):
                amp = abs(math.sin(math.pi * k * pos)) / k ** (1.1 / bright)
                partials.append((k * (1 + 0.0004 * k * k), amp, 1.2 + 0.55 * k ** 1.4))
            wave = additive(freq, n, partials) * 0.55
            env = envelope(n_on, n, 0.002)
        elif kind == "bell":
            partials = [(1.0, 1.0, 1.6), (2.0, 0.35, 2.5), (2.76, 0.4, 3.5), (5.4, 0.18, 6.0), (8.93, 0.08, 9.0)]
            wave = additive(freq, n, partials) * 0.45
            env = envelope(n_on, n, 0.002)
        elif kind == "pad":
            t = np.arange(n, dtype=np.float64) / RATE
            wave = np.zeros(n)
            for detune in (-0.004, 0.0, 0.0045):
                for k in range(1, 7):
                    wave += np.sin(2 * math.pi * freq * (1 + detune) * k * t + k * 0.7) / k ** 1.6
            wave *= 0.16
            env = envelope(n_on, n, float(p.get("attack", 0.6)))
        elif kind == "flute":
            ph = phase(freq, n, float(p.get("vibrato", 0.006)))
            wave = np.sin(2 * math.pi * ph) + 0.18 * np.sin(4 * math.pi * ph) + 0.06 * np.sin(6 * math.pi * ph)
            wave *= 0.5
            env = envelope(n_on, n, 0.04, 0.8, 0.8)
        else:
            raise ValueError(f"unknown instrument {kind}")
        return wave * env * velocity


class Drums:
    """A drum kit of fixed, pre-rendered hits."""

    def __init__(self, soft=False):
        rng = np.random.default_rng(7)
        self.hits = {}
        t = np.arange(int(0.5 * RATE)) / RATE
        sweep = 48 + 110 * np.exp(-t * 28)
        kick = np.sin(2 * math.pi * np.cumsum(sweep) / RATE) * np.exp(-t * (9 if soft else 7))
        self.hits["k"] = kick * (0.7 if soft else 1.0)
        noise = rng.uniform(-1, 1, len(t))
        snare = (noise * np.exp(-t * 18) * 0.6 + np.sin(2 * math.pi * 190 * t) * np.exp(-t * 25) * 0.5)
        self.hits["s"] = snare * (0.5 if soft else 0.8)
        hat_noise = np.diff(rng.uniform(-1, 1, len(t) + 1))  # a difference brightens the noise
        self.hits["h"] = hat_noise * np.exp(-t * 60) * (0.18 if soft else 0.25)
        self.hits["o"] = hat_noise * np.exp(-t * 12) * 0.2
        click = np.sin(2 * math.pi * 1800 * t) * np.exp(-t * 90) + noise * np.exp(-t * 70) * 0.3
        self.hits["c"] = click * 0.35

    def hit(self, name):
        return self.hits[name]


def add_wrapped(buffer, start, samples, loop):
    """Mixes samples into buffer at start; past the end they wrap (loop) or are dropped."""
    n = len(buffer)
    if loop:
        pos = start % n
        while len(samples):
            take = min(len(samples), n - pos)
            buffer[pos:pos + take] += samples[:take]
            samples = samples[take:]
            pos = 0
    else:
        end = min(n, start + len(samples))
        if start < n:
            buffer[start:end] += samples[:end - start]


def reverb(stereo, seconds, wet, loop, seed=11):
    """Convolution with decaying noise; circular for loops so the tail comes round."""
    n_ir = int(seconds * RATE)
    t = np.arange(n_ir) / RATE
    out = np.empty_like(stereo)
    for ch in range(2):
        rng = np.random.default_rng(seed + ch)
        ir = rng.standard_normal(n_ir) * np.exp(-t * 6.9 / seconds)
        ir[: int(0.012 * RATE)] = 0  # pre-delay
        ir = np.convolve(ir, np.ones(8) / 8, mode="same")  # darker tail
        ir /= np.sqrt(np.sum(ir ** 2))
        x = stereo[:, ch]
        size = len(x) if loop else len(x) + n_ir
        product = np.fft.rfft(x, size) * np.fft.rfft(ir, size)
        y = np.fft.irfft(product, size)[: len(x)]
        out[:, ch] = x + wet * y
    return out


def lowpass(stereo, cutoff):
    """A gentle roll-off above the cutoff (circular: keeps loops seamless)."""
    n = stereo.shape[0]
    freqs = np.fft.rfftfreq(n, 1 / RATE)
    gain = 1 / np.sqrt(1 + (freqs / cutoff) ** 4)
    return np.fft.irfft(np.fft.rfft(stereo, axis=0) * gain[:, None], n, axis=0)


def to_pcm16(samples, peak=0.89):
    top = np.max(np.abs(samples))
    if top > 0:
        samples = samples * (peak / top)
    return np.round(samples * 32767).clip(-32768, 32767).astype("<i2")


def write_wav(path, pcm):
    """Uncompressed PCM: format tag 1, 16-bit, 44.1 kHz; the format chunk is the
    18-byte record with a zero extra size."""
    channels = 1 if pcm.ndim == 1 else pcm.shape[1]
    data = pcm.tobytes()
    fmt = struct.pack("<HHIIHHH", 1, channels, RATE, RATE * channels * 2, channels * 2, 16, 0)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
