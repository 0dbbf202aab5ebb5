#!/usr/bin/python3
"""Sound effects (.ogg) and the two music loops (.mp3), synthesised with sox.

Effects are short sox "synth" recipes. The music is written note by note below: every note
is rendered by sox, the notes of a voice are joined, and the voices are mixed. sox runs in
repeatable mode (-R) so its dither noise is the same on every run. MP3 files are encoded
through the LAME library (libmp3lame, a dependency of the installed sox/libsndfile), called
directly because Debian's sox build cannot write MP3.

Usage: make_sounds.py ASSETS_DIR
"""

import ctypes
import os
import subprocess
import sys
import tempfile
import wave

RATE = 22050

# Effect recipes: sox arguments after "-n -r RATE -c 1 OUT" (synth, effects); a list of
# recipes makes segments that are joined in order.
EFFECTS = {
    "Button": "synth 0.07 square 880 fade 0 0.07 0.05 vol 0.35",
    "jump": "synth 0.22 sine 300-820 fade 0 0.22 0.12 vol 0.6",
    "Jump2": "synth 0.26 sine 500-1300 tremolo 30 60 fade 0 0.26 0.14 vol 0.6",
    "getcoin": "synth 0.16 sine 1319 sine 1976 delay 0 0.06 remix 1,2 fade 0 0.16 0.09 vol 0.5",
    "Attack": "synth 0.2 pinknoise sinc 1500-5000 fade 0.01 0.2 0.14 vol 3",
    # A falling whistle ending in a splash.
    "fall_2": [
        "synth 0.55 sine 900-150 fade 0 0.55 0.1 vol 0.55",
        "synth 0.4 pinknoise lowpass 1800 fade 0.01 0.4 0.3 vol 1.5",
    ],
    "monster": "synth 0.35 sawtooth 120-70 tremolo 18 80 lowpass 900 fade 0.01 0.35 0.15 vol 0.8",
    # "Ready": two short beeps, then "go": a bright two-tone chord.
    "readyGo": [
        "synth 0.12 square 659 fade 0 0.12 0.04 vol 0.3 pad 0 0.28",
        "synth 0.12 square 659 fade 0 0.12 0.04 vol 0.3 pad 0 0.28",
        "synth 0.5 square 1319 square 988 remix 1,2 fade 0 0.5 0.3 vol 0.3",
    ],
    "lufyskill": "synth 0.9 sawtooth 200-1200 sine 400-2400 remix 1,2 lowpass 3000 "
    "fade 0.02 0.9 0.4 vol 0.5",
    "get_item": "synth 0.3 sine 784-1568 tremolo 24 40 fade 0 0.3 0.12 vol 0.55",
    "luffy-perfect": "synth 0.6 sine 1047 sine 1319 sine 1568 remix 1-3 tremolo 9 30 "
    "fade 0 0.6 0.35 vol 0.45",
}

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(note):
    """'A4' -> 440.0; 'F#3', 'Bb2' accepted."""
    name, rest = note[0], note[1:]
    semis = NOTE_INDEX[name]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def sox(*args):
    subprocess.run(["sox", "-R", *args], check=True, capture_output=True)


def render_voice(notes, beat, tmp, tag, instrument):
    """notes: list of (note or None for a rest, beats). Returns the joined WAV path."""
    files = []
    for i, (note, beats) in enumerate(notes):
        dur = beats * beat
        out = os.path.join(tmp, "%s-%03d.wav" % (tag, i))
        if note is None:
            sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", out, "trim", "0", "%.4f" % dur)
        else:
            sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", out,
                *instrument(note, dur).split())
        files.append(out)
    joined = os.path.join(tmp, tag + ".wav")
    sox(*files, joined)
    return joined


def lead(note, dur):
    return "synth %.4f pluck %.2f fade 0 %.4f %.4f vol 0.7" % (dur, freq(note), dur, dur * 0.5)


def flute(note, dur):
    return "synth %.4f triangle %.2f tremolo 5 20 fade 0.02 %.4f %.4f vol 0.55" % (
        dur, freq(note), dur, dur * 0.4)


def bass(note, dur):
    return "synth %.4f triangle %.2f fade 0 %.4f %.4f vol 0.8" % (dur, freq(note), dur, dur * 0.3)


def drum(note, dur):
    kinds = {
        "K": "synth %.4f sine 110-40 fade 0 %.4f %.4f vol 0.9",
        "S": "synth %.4f noise sinc 800-6000 fade 0 %.4f %.4f vol 0.35",
        "H": "synth %.4f noise sinc 6000 fade 0 %.4f %.4f vol 0.15",
    }
    hit = min(dur, 0.18)
    return (kinds[note[0]] % (hit, hit, hit * 0.9)) + " pad 0 %.4f" % (dur - hit)


def seq(text):
    """'E4:1 G4:0.5 -:1' -> [('E4', 1.0), ('G4', 0.5), (None, 1.0)]."""
    out = []
    for tok in text.split():
        n, _, b = tok.partition(":")
        out.append((None if n == "-" else n, float(b)))
    return out


# The fight loop: 140 beats per minute, 16 bars of 4/4 (about 27 s), A minor, driving.
FIGHT_LEAD = (
    "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1 G4:0.5 A4:0.5 C5:1 D5:0.5 E5:0.5 D5:1 "
    "C5:0.5 D5:0.5 E5:1 G5:0.5 E5:0.5 D5:1 C5:0.5 B4:0.5 A4:1 B4:0.5 G4:0.5 A4:1 "
    "E5:0.5 E5:0.5 G5:1 A5:0.5 G5:0.5 E5:1 D5:0.5 E5:0.5 G5:1 E5:0.5 D5:0.5 C5:1 "
    "A4:0.5 C5:0.5 D5:1 E5:0.5 D5:0.5 C5:1 B4:0.5 C5:0.5 A4:2 -:1 "
) * 2
FIGHT_BASS = " ".join(
    ("%s:0.5 %s:0.5 %s:0.5 %s:0.5 " % (r, r, r.replace("2", "3"), r)) * 2
    for r in ("A2", "F2", "C2", "G2") * 4
)
FIGHT_DRUMS = ("K:0.5 H:0.5 S:0.5 H:0.5 K:0.5 K:0.5 S:0.5 H:0.5 ") * 16

# The sailing loop: 108 beats per minute, 16 bars of 3/4 (about 27 s), a gentle shanty in D.
SAIL_LEAD = (
    "D5:1 A4:1 A4:1 B4:1 A4:1 F#4:1 G4:1 E4:1 E4:1 F#4:2 D4:1 "
    "D5:1 A4:1 A4:1 B4:1 C#5:1 D5:1 E5:1 C#5:1 A4:1 D5:3 "
    "F#5:1 E5:1 D5:1 E5:1 D5:1 B4:1 C#5:1 B4:1 A4:1 B4:2 A4:1 "
    "F#4:1 G4:1 A4:1 B4:1 A4:1 G4:1 F#4:1 E4:1 C#4:1 D4:3 "
)
SAIL_BASS = " ".join("%s:1 %s:1 %s:1" % (r, r.replace("2", "3"), r.replace("2", "3"))
                     for r in ("D2", "D2", "A2", "D2", "D2", "G2", "A2", "D2",
                               "D2", "G2", "A2", "E2", "D2", "G2", "A2", "D2"))
SAIL_DRUMS = "K:1 H:1 H:1 " * 16


def make_song(out_mp3, bpm, voices, tmp):
    beat = 60.0 / bpm
    tracks = []
    for tag, (notes, instrument, gain) in voices.items():
        tracks += ["-v", str(gain), render_voice(seq(notes), beat, tmp, tag, instrument)]
    mixed = os.path.join(tmp, "mix.wav")
    sox("-m", *tracks, mixed, "reverb", "20", "norm", "-2")
    encode_mp3(mixed, out_mp3)


def encode_mp3(wav_path, out_path, kbps=48):
    with wave.open(wav_path) as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        pcm = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError("expected 16-bit audio in " + wav_path)
    lame = ctypes.CDLL("libmp3lame.so.0")
    lame.lame_init.restype = ctypes.c_void_p
    gfp = ctypes.c_void_p(lame.lame_init())
    lame.lame_set_in_samplerate(gfp, rate)
    lame.lame_set_num_channels(gfp, channels)
    lame.lame_set_mode(gfp, 3 if channels == 1 else 1)  # MONO or JOINT_STEREO
    lame.lame_set_brate(gfp, kbps)
    lame.lame_set_quality(gfp, 2)
    lame.lame_set_bWriteVbrTag(gfp, 0)
    if lame.lame_init_params(gfp) < 0:
        raise RuntimeError("lame_init_params failed")
    samples = len(pcm) // (2 * channels)
    buf_size = int(samples * 1.25) + 7200
    buf = ctypes.create_string_buffer(buf_size)
    pcm_buf = ctypes.create_string_buffer(pcm, len(pcm))
    if channels == 1:
        n = lame.lame_encode_buffer(gfp, pcm_buf, pcm_buf, samples, buf, buf_size)
    else:
        n = lame.lame_encode_buffer_interleaved(gfp, pcm_buf, samples, buf, buf_size)
    if n < 0:
        raise RuntimeError("lame_encode_buffer failed: %d" % n)
    data = buf.raw[:n]
    n = lame.lame_encode_flush(gfp, buf, buf_size)
    data += buf.raw[:max(n, 0)]
    lame.lame_close(gfp)
    with open(out_path, "wb") as f:
        f.write(data)


def main(assets):
    music = os.path.join(assets, "Resources", "music")
    os.makedirs(music, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, recipe in EFFECTS.items():
            out = os.path.join(music, name + ".ogg")
            if isinstance(recipe, str):
                sox("-n", "-r", str(RATE), "-c", "1", "-C", "0", out, *recipe.split())
                continue
            parts = []  # a list of recipes is played one after the other
            for i, segment in enumerate(recipe):
                parts.append(os.path.join(tmp, "%s-%d.wav" % (name, i)))
                sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", parts[-1], *segment.split())
            sox(*parts, "-C", "0", out)
        make_song(os.path.join(music, "fight.mp3"), 140, {
            "lead": (FIGHT_LEAD, lead, 0.9),
            "bass": (FIGHT_BASS, bass, 0.7),
            "drums": (FIGHT_DRUMS, drum, 0.8),
        }, tmp)
        make_song(os.path.join(music, "sail.mp3"), 108, {
            "lead": (SAIL_LEAD, flute, 0.8),
            "bass": (SAIL_BASS, bass, 0.6),
            "drums": (SAIL_DRUMS, drum, 0.4),
        }, tmp)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                           "..", "..", "assets"))
