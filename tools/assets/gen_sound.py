"""Renders the game's music and jingles from score files, and its short effects.

Score files (assets/sound/*.score) are plain text; lines starting with # are comments:
  tempo 150            beats per minute
  steps 4              grid steps per beat (4 = sixteenth notes); a bar is 4 beats
  loop yes             a seamless loop: notes and echoes that run past the end come round
  reverb 1.2 0.15      room length in seconds, wet level
  chords A = C Am F G  one chord per bar ("C,G" splits a bar in halves)
  form A A B           the chord sections in order
  pattern a1 = E5:2 G5:2 r:4 {C5,E5,G5}:8     notes and rests with lengths in steps
  drums D = k.h.s.h.k.k.s.h.                  one character a step: k s h o c, '.' nothing
  voice NAME INSTRUMENT key=value ...         followed by "play" lines, or style=... to be
    play a1 a2 D*3                            generated from the chords
"""
import argparse
import json
import math
import os
import sys

import numpy as np

import synth

INTERVALS = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10], "maj7": [0, 4, 7, 11],
             "sus4": [0, 5, 7], "add9": [0, 4, 7, 14], "dim": [0, 3, 6]}


def midi_frequency(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def parse_chord(symbol):
    k = 1
    while k < len(symbol) and symbol[k] in "#b":
        k += 1
    root = synth.NOTE_NAMES[symbol[0]] + symbol[1:k].count("#") - symbol[1:k].count("b")
    return root % 12, INTERVALS[symbol[k:]]


class Score:
    def __init__(self, text):
        self.tempo, self.steps, self.loop = 120.0, 4, False
        self.reverb = (1.0, 0.12)
        self.cutoff = 12000.0
        self.sections, self.form, self.patterns, self.drums, self.voices = {}, [], {}, {}, []
        for raw in text.splitlines():
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            if word == "tempo":
                self.tempo = float(rest)
            elif word == "steps":
                self.steps = int(rest)
            elif word == "loop":
                self.loop = rest.strip() == "yes"
            elif word == "reverb":
                a, b = rest.split()
                self.reverb = (float(a), float(b))
            elif word == "cutoff":
                self.cutoff = float(rest)
            elif word == "chords":
                name, _, chords = rest.partition("=")
                self.sections[name.strip()] = chords.split()
            elif word == "form":
                self.form = rest.split()
            elif word == "pattern":
                name, _, notes = rest.partition("=")
                self.patterns[name.strip()] = notes.split()
            elif word == "drums":
                name, _, hits = rest.partition("=")
                self.drums[name.strip()] = "".join(hits.split())
            elif word == "voice":
                parts = rest.split()
                params = dict(p.split("=", 1) for p in parts[2:])
                self.voices.append({"name": parts[0], "instrument": parts[1], "params": params, "play": []})
            elif word == "play":
                for token in rest.split():
                    name, _, times = token.partition("*")
                    self.voices[-1]["play"] += [name] * (int(times) if times else 1)
            else:
                raise ValueError(f"unknown line: {raw}")
        self.bar_steps = 4 * self.steps
        self.step_samples = int(round(synth.RATE * 60.0 / self.tempo / self.steps))
        if self.form:
            for v in self.voices:
                played = sum(self.length(name) for name in v["play"])
                if v["play"] and played != self.total_steps():
                    raise ValueError(f"voice {v['name']} plays {played} steps, the form has {self.total_steps()}")

    def bars(self):
        """The chord of every half bar, from the form."""
        out = []
        for section in self.form:
            for bar in self.sections[section]:
                halves = bar.split(",")
                out.append((halves[0], halves[-1]))
        return out

    def total_steps(self):
        if self.form:
            return len(self.bars()) * self.bar_steps
        longest = 0
        for v in self.voices:
            longest = max(longest, sum(self.length(name) for name in v["play"]))
        return longest

    def length(self, name):
        if name in self.drums:
            return len(self.drums[name])
        return sum(int(tok.split(":")[1]) for tok in self.patterns[name])


def pattern_events(score, names):
    """(step, [midi...], length in steps) for each sounding token of the listed patterns."""
    step = 0
    for name in names:
        for token in score.patterns[name]:
            pitch, _, length = token.partition(":")
            length = int(length)
            if pitch != "r":
                notes = pitch.strip("{}").split(",")
                midis = [round(69 + 12 * math.log2(synth.note_frequency(n) / 440.0)) for n in notes]
                yield step, midis, length
            step += length


def style_events(score, style, params):
    """Accompaniment generated from the chords: (step, [midi...], length, velocity)."""
    octave = int(params.get("octave", 3))
    rate = int(params.get("rate", 1))
    half = score.bar_steps // 2
    for bar_index, halves in enumerate(score.bars()):
        bar_start = bar_index * score.bar_steps
        for h, symbol in enumerate(halves):
            root, intervals = parse_chord(symbol)
            base = 12 * (octave + 1) + root
            tones = [base + i for i in intervals]
            start = bar_start + h * half
            if style == "arp":
                cycle = tones[:3] + [base + 12]
                for k in range(0, half, rate):
                    yield start + k, [cycle[(k // rate) % len(cycle)]], rate, 1.0
            elif style == "octaves":
                for k in range(0, half, 2):
                    yield start + k, [base + (12 if (k // 2) % 2 else 0)], 2, 1.0 if k % 4 == 0 else 0.85
            elif style == "bassline":
                yield start, [base], half - 2, 1.0
                yield start + half - 2, [base + 7 if h == 0 else base + 12], 2, 0.8
            elif style == "strum":
                voicing = [base, base + 7, base + 12, base + 12 + intervals[1], base + 19]
                yield start, voicing, half, 1.0
            elif style == "fingerpick":
                voicing = [base, base + 7, base + 12, base + 12 + intervals[1]]
                order = [0, 2, 1, 3, 2, 1, 3, 2]
                for k in range(0, half, 2):
                    yield start + k, [voicing[order[(k // 2) % len(order)]]], 4, 1.0 if k == 0 else 0.7
            elif style == "pad":
                yield start, [t + 12 * (i == 0) for i, t in enumerate(tones)], half, 1.0
            elif style == "bells":
                if h == 0:
                    line = [tones[0] + 12, tones[1] + 12, tones[2] + 12, tones[-1] + 24]
                    for k, note in zip((0, 6, 10, 14), line):
                        yield start + k, [note], 8, 0.8
            else:
                raise ValueError(f"unknown style {style}")


def render(score):
    total = score.total_steps()
    n = total * score.step_samples
    length = n if score.loop else n + int(score.reverb[0] * synth.RATE) + synth.RATE
    mix = np.zeros((length, 2))
    for voice in score.voices:
        params = voice["params"]
        gain = float(params.get("gain", 0.2))
        pan = float(params.get("pan", 0.0))
        mono = np.zeros(length)
        if voice["instrument"] == "drums":
            kit = synth.Drums(soft=params.get("soft") == "yes")
            step = 0
            for name in voice["play"]:
                for ch in score.drums[name]:
                    if ch != ".":
                        synth.add_wrapped(mono, step * score.step_samples, kit.hit(ch), score.loop)
                    step += 1
        else:
            inst = synth.Instrument(voice["instrument"], **params)
            strum = float(params.get("strum", 0.0))
            if "style" in params:
                events = list(style_events(score, params["style"], params))
            else:
                events = [(s, m, l, 1.0) for s, m, l in pattern_events(score, voice["play"])]
            cache = {}
            for step, midis, steps_long, velocity in events:
                held = steps_long * score.step_samples / synth.RATE * float(params.get("legato", 0.9))
                for k, midi in enumerate(midis):
                    key = (midi, steps_long)
                    if key not in cache:
                        cache[key] = inst.note(midi_frequency(midi), held)
                    offset = int(k * strum * synth.RATE)
                    synth.add_wrapped(mono, step * score.step_samples + offset, cache[key] * velocity, score.loop)
        left = math.cos((pan + 1) * math.pi / 4)
        right = math.sin((pan + 1) * math.pi / 4)
        mix[:, 0] += mono * gain * left
        mix[:, 1] += mono * gain * right
    mix = synth.lowpass(mix, score.cutoff)
    mix = synth.reverb(mix, score.reverb[0], score.reverb[1], score.loop)
    if not score.loop:
        mix = trim_silence(mix)
    return mix


def trim_silence(mix, threshold=1e-4):
    loud = np.nonzero(np.max(np.abs(mix), axis=1) > threshold * np.max(np.abs(mix)))[0]
    end = loud[-1] + 1 if len(loud) else len(mix)
    fade = min(end, int(0.05 * synth.RATE))
    mix = mix[:end].copy()
    mix[end - fade:] *= np.linspace(1, 0, fade)[:, None]
    return mix


# --- Short effects --------------------------------------------------------------------------


def effect(params):
    kind = params["kind"]
    if kind == "blips":
        step = params["step"]
        inst = synth.Instrument("square", duty=params.get("duty", 0.25), decay=params.get("decay", 12.0), sustain=0.0,
                                release=0.04)
        out = np.zeros(int((step * len(params["notes"]) + 0.3) * synth.RATE))
        for i, name in enumerate(params["notes"]):
            synth.add_wrapped(out, int(i * step * synth.RATE), inst.note(synth.note_frequency(name), step), False)
        return out
    if kind == "chime":
        n = int(params["seconds"] * synth.RATE)
        t = np.arange(n) / synth.RATE
        sweep = params["sweep"]
        f = sweep[0] * (sweep[1] / sweep[0]) ** np.clip(t / params["sweep_time"], 0, 1)
        whoosh = np.sin(2 * math.pi * np.cumsum(f) / synth.RATE) * np.exp(-t * 5) * 0.35
        out = whoosh
        inst = synth.Instrument("bell", release=1.5)
        for i, name in enumerate(params["notes"]):
            synth.add_wrapped(out, int((params["sweep_time"] + i * params["step"]) * synth.RATE),
                              inst.note(synth.note_frequency(name), 0.3), False)
        return out
    if kind == "whistle":
        rng = np.random.default_rng(params.get("seed", 3))
        out = np.zeros(0)
        for start, length in params["blasts"]:
            n = int(length * synth.RATE)
            t = np.arange(n) / synth.RATE
            trill = 1 + 0.035 * np.sign(np.sin(2 * math.pi * params["trill"] * t))
            f = params["pitch"] * trill * (1 + 0.01 * np.sin(2 * math.pi * 3 * t))
            tone = np.sin(2 * math.pi * np.cumsum(f) / synth.RATE)
            breath = np.convolve(rng.standard_normal(n), np.ones(6) / 6, mode="same") * 0.12
            env = np.minimum(1, t / 0.02) * np.minimum(1, (length - t) / 0.06)
            blast = (tone * 0.6 + breath) * env
            end = int(start * synth.RATE) + n
            if len(out) < end:
                out = np.concatenate([out, np.zeros(end - len(out))])
            out[int(start * synth.RATE):end] += blast
        return np.concatenate([out, np.zeros(int(0.1 * synth.RATE))])
    raise ValueError(f"unknown effect kind {kind}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--score", help="render one score file to --out")
    parser.add_argument("--effects", help="render every effect of this JSON file into --out-dir")
    parser.add_argument("--out")
    parser.add_argument("--out-dir")
    args = parser.parse_args()
    if args.score:
        with open(args.score, encoding="utf-8") as f:
            score = Score(f.read())
        os.makedirs(os.path.dirname(args.out), exist_ok=True)
        synth.write_wav(args.out, synth.to_pcm16(render(score)))
    if args.effects:
        with open(args.effects, encoding="utf-8") as f:
            effects = json.load(f)
        os.makedirs(args.out_dir, exist_ok=True)
        for name, params in effects.items():
            mono = effect(params)
            synth.write_wav(os.path.join(args.out_dir, name), synth.to_pcm16(mono, params.get("peak", 0.8)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
