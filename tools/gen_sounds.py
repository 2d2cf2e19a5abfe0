#!/usr/bin/env python3
"""Writes the battle's and the menus' event sounds: synth recipes under assets/Sounds/Events/.

    python3 tools/gen_sounds.py            # writes them
    python3 tools/gen_sounds.py --check    # exits 1 when the files differ from the output

One recipe per event a player should hear apart: a hit on flesh, a head shot, a death, a gate hit,
a pickup, a blast, the boss warning, a tap, a purchase and a celebration. Their loudness sits in
the bands the sound test holds them to (the interface softer than the battle); the weapon
families' own shots are written by gen_weapons.py.
"""
import json
import os
import sys

import asset_writer

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
EVENTS = "Sounds/Events/"


def env(attack, decay, sustain, release):
    return {"attack": attack, "decay": decay, "sustain": sustain, "release": release}


def noise(duration, volume, color="white", start=0.0, lowpass=None, highpass=None, seed=1, envelope=None):
    layer = {"type": "noise", "color": color, "start": start, "duration": duration, "volume": volume, "seed": seed,
             "envelope": envelope or env(0.001, 0.04, 0.3, 0.08)}
    if lowpass:
        layer["lowpass"] = lowpass
    if highpass:
        layer["highpass"] = highpass
    return layer


def tone(frequency, duration, volume, wave="sine", end=None, start=0.0, envelope=None, vibrato=None):
    layer = {"type": "tone", "wave": wave, "frequency": frequency, "start": start, "duration": duration,
             "volume": volume, "envelope": envelope or env(0.002, 0.05, 0.4, 0.08)}
    if end:
        layer["endFrequency"] = end
    if vibrato:
        layer["vibratoRate"], layer["vibratoDepth"] = vibrato
    return layer


def notes(seq, wave, bpm, volume, start=0.0):
    return {"type": "notes", "wave": wave, "bpm": bpm, "notes": seq, "start": start, "volume": volume,
            "noteEnvelope": env(0.004, 0.06, 0.5, 0.08)}


RECIPES = {
    # A wet thud: low body, a short smack of filtered noise.
    "flesh_hit": {"gain": 1.0, "layers": [
        tone(140, 0.12, 0.7, end=60, envelope=env(0.001, 0.03, 0.2, 0.06)),
        noise(0.08, 0.6, "pink", lowpass=2200, seed=3, envelope=env(0.001, 0.02, 0.2, 0.05))]},
    # The flesh hit with a bright crack on top and a ring after it: a head shot is heard apart.
    "headshot": {"gain": 1.1, "layers": [
        noise(0.05, 0.8, "white", highpass=2500, seed=5, envelope=env(0.0005, 0.01, 0.2, 0.03)),
        tone(160, 0.14, 0.7, end=55, envelope=env(0.001, 0.03, 0.2, 0.08)),
        tone(1320, 0.25, 0.25, start=0.02, end=1250, envelope=env(0.002, 0.05, 0.3, 0.18))]},
    # A falling groan under a soft body drop.
    "death": {"gain": 0.9, "layers": [
        tone(210, 0.5, 0.45, wave="saw", end=90, vibrato=(7, 0.03), envelope=env(0.02, 0.1, 0.5, 0.25)),
        noise(0.5, 0.25, "brown", lowpass=500, seed=7, envelope=env(0.02, 0.1, 0.4, 0.25)),
        noise(0.12, 0.5, "pink", start=0.32, lowpass=900, seed=8, envelope=env(0.001, 0.04, 0.2, 0.07))]},
    # Wood splintering against the wire: a crunch and a low knock.
    "gate_hit": {"gain": 1.1, "layers": [
        noise(0.25, 0.8, "white", lowpass=4000, highpass=300, seed=9, envelope=env(0.001, 0.05, 0.3, 0.15)),
        tone(90, 0.3, 0.8, end=45, envelope=env(0.001, 0.06, 0.3, 0.18)),
        noise(0.1, 0.4, "pink", start=0.08, lowpass=2500, seed=10, envelope=env(0.001, 0.02, 0.3, 0.06))]},
    # Two rising notes, bright and short.
    "pickup": {"gain": 0.8, "layers": [
        tone(880, 0.08, 0.6, wave="triangle", envelope=env(0.002, 0.03, 0.5, 0.04)),
        tone(1320, 0.12, 0.6, wave="triangle", start=0.07, envelope=env(0.002, 0.04, 0.5, 0.07))]},
    # A boom: a sweep down from the body of the blast, a wide noise and a long rumble.
    "blast": {"gain": 1.3, "layers": [
        tone(120, 0.6, 0.9, end=30, envelope=env(0.001, 0.1, 0.4, 0.4)),
        noise(0.5, 0.9, "white", lowpass=3000, seed=11, envelope=env(0.001, 0.08, 0.3, 0.35)),
        noise(1.1, 0.6, "brown", lowpass=400, seed=12, envelope=env(0.01, 0.2, 0.4, 0.6))]},
    # A siren that swells twice under a low drone: something big is coming.
    "boss_warning": {"gain": 0.9, "layers": [
        tone(440, 0.6, 0.5, wave="square", end=660, envelope=env(0.05, 0.1, 0.7, 0.2)),
        tone(440, 0.6, 0.5, wave="square", end=660, start=0.65, envelope=env(0.05, 0.1, 0.7, 0.3)),
        tone(55, 1.3, 0.6, wave="saw", envelope=env(0.1, 0.2, 0.8, 0.4))]},
    # A soft click for every button.
    "tap": {"gain": 0.6, "layers": [
        tone(1200, 0.04, 0.6, end=800, envelope=env(0.001, 0.012, 0.3, 0.025)),
        noise(0.015, 0.2, highpass=3000, seed=13, envelope=env(0.0005, 0.004, 0.4, 0.01))]},
    # Coins into the till: a chime and a rattle.
    "purchase": {"gain": 0.8, "layers": [
        notes([["E6", 0.5], ["B6", 1]], "triangle", 480, 0.5),
        noise(0.18, 0.25, "white", highpass=5000, seed=14, start=0.05, envelope=env(0.002, 0.05, 0.3, 0.1))]},
    # A short fanfare: up the major chord and a held top note.
    "celebration": {"gain": 0.85, "layers": [
        notes([["C5", 0.5], ["E5", 0.5], ["G5", 0.5], ["C6", 2]], "square", 360, 0.35),
        notes([["C4", 0.5], ["G4", 0.5], ["C5", 0.5], ["E5", 2]], "triangle", 360, 0.35),
        noise(0.6, 0.12, "white", highpass=6000, seed=15, start=0.5, envelope=env(0.01, 0.1, 0.4, 0.3))]},
}


def generate():
    return {EVENTS + name + ".sound": json.dumps(recipe, indent=1) + "\n" for name, recipe in RECIPES.items()}


def main():
    return asset_writer.run("gen_sounds", __doc__.splitlines()[0], generate, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
