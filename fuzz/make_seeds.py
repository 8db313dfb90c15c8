#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/ from the tests' own frames and
texts: the hex bodies the protocol, engine and link tests build their frames
from, the frame-list lines and ini texts they use. Run it again when the tests
gain new shapes of frame; the files are small and committed."""

import hashlib
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
PER_TARGET = 40

HEX_CALL = re.compile(r'Hex\(\s*"([0-9A-Fa-f ]+)"\s*\)')
C_STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def sources(*folders):
    for folder in folders:
        yield from sorted((ROOT / "tests" / folder).rglob("*.cpp"))
        yield from sorted((ROOT / "tests" / folder).rglob("*.h"))


def unescape(text):
    return text.encode("utf-8").decode("unicode_escape").encode("latin-1")


def c_strings(path):
    raw = path.read_text(encoding="utf-8")
    for match in C_STRING.finditer(raw):
        try:
            yield bytes(match.group(1), "utf-8").decode("unicode_escape").encode("latin-1", "ignore")
        except UnicodeDecodeError:
            continue
    # Adjacent literals ("[A]\n" "k=v\n") joined, as the compiler joins them.
    for block in re.finditer(r'(?:"(?:[^"\\\n]|\\.)*"\s*){2,}', raw):
        parts = C_STRING.findall(block.group(0))
        try:
            yield b"".join(bytes(p, "utf-8").decode("unicode_escape").encode("latin-1", "ignore") for p in parts)
        except UnicodeDecodeError:
            continue


def bodies():
    """Frame bodies (type byte first) written in the tests, B and C frames."""
    found = []
    for path in sources("protocol", "engine", "link", "framelog"):
        for match in HEX_CALL.finditer(path.read_text(encoding="utf-8")):
            body = bytes.fromhex(match.group(1).replace(" ", ""))
            if body and (body[0] >> 4) in (0xB, 0xC, 0x4):
                found.append(body)
    # Longest first within each type, so the seeds reach deep fields.
    by_type = {}
    for body in sorted(set(found), key=len, reverse=True):
        by_type.setdefault(body[0], []).append(body)
    picked = []
    while len(picked) < PER_TARGET and any(by_type.values()):
        for kind in sorted(by_type):
            if by_type[kind]:
                picked.append(by_type[kind].pop(0))
    return picked[:PER_TARGET]


def bcc(rsctl, body):
    value = rsctl
    for byte in body:
        value ^= byte
    return value


def received(body, starts=2, rsctl=0x18):
    return bytes([0xFF] * starts + [rsctl]) + body + bytes([bcc(rsctl, body), 0xFF])


def escaped(data):
    out = bytearray()
    for byte in data:
        if byte == 0xFF:
            out += b"\xFE\x01"
        elif byte == 0xFE:
            out += b"\xFE\x00"
        else:
            out.append(byte)
    return bytes(out)


def serial_wire(body, starts=2, rsctl=0x18):
    return bytes([0xFF] * starts + [rsctl]) + escaped(body + bytes([bcc(rsctl, body)])) + b"\xFF"


def crc_x25(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc ^ 0xFFFF


def net_wire(body, rsctl=0x51):
    head = bytes([0x00, rsctl]) + len(body).to_bytes(4, "big") + body
    crc = crc_x25(head)
    return b"\xFF\xFF" + head + bytes([crc >> 8, crc & 0xFF])


def hex_line(frame, logged):
    text = "".join("%02x " % b for b in frame)
    return ("[2024-03-05 07:08:09:000]  " + text) if logged else text.upper()


def write(target, seeds):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for seed in seeds[:PER_TARGET]:
        (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


def main():
    frames = bodies()

    # flags: bit 0 one start byte; the rest is the stream (and the body sent).
    write("serialframe", [bytes([i & 1 | 0x30]) + serial_wire(b, 1 + (i & 1 ^ 1)) + serial_wire(b[:5], 1 + (i & 1 ^ 1))
                          for i, b in enumerate(frames)])
    # flags, read-size seed, then the socket's bytes: one frame, or two back to back.
    write("netframe", [bytes([i & 1, i * 37 & 0xFF]) + net_wire(b) + (net_wire(b[:5]) if i % 3 == 0 else b"")
                       for i, b in enumerate(frames)])
    # lane-mode selector, then a received frame; the 福建 variants take one start byte.
    write("regions", [bytes([i % 5]) + received(b, 1 if i % 4 == 3 else 2) for i, b in enumerate(frames)])
    # flags: start bytes, read_timeflag, kind (received, sent, text).
    write("framelog", [bytes([(i % 2) | (1 << 2 if i % 5 else 2 << 2)]) + received(b, 2 - i % 2)
                       for i, b in enumerate(frames)] + [bytes([2 << 2]) + "交易成功".encode()])

    # Frame-list lines: logged lines, saved-file lines with the escapes, and
    # the lines the frame-list tests use.
    lines = []
    for path in sources("engine", "app"):
        if "frame" in path.name:
            lines += [s for s in c_strings(path) if re.search(rb"[Ff]{2}", s) and len(s) < 400]
    lines += [hex_line(received(b), True).encode() for b in frames[:12]]
    lines += [hex_line(serial_wire(b)[0:2] + escaped(received(b)[2:-1]) + b"\xFF", False).encode() for b in frames[12:20]]
    write("framelist", [bytes([i * 7 % 26 | (0x80 if i % 6 == 5 else 0)]) + line for i, line in enumerate(dict.fromkeys(lines))])

    # Ini texts: profile and settings tests.
    ini = []
    for path in sources("platform", "engine"):
        if "profile" in path.name or "settings" in path.name:
            ini += [s for s in c_strings(path) if b"[" in s and b"=" in s]
    ini = list(dict.fromkeys(ini))
    write("profile", [bytes([i * 13 % 64]) + text for i, text in enumerate(ini)])
    configs = [t for t in ini if b"stationinfo" in t or b"TRANS" in t or b"AREA" in t]
    commdata = [t for t in ini if b"FrmLen" in t or b"B0" in t or b"MAC" in t]
    write("settings", [bytes([i % 8 & 6]) + c + b"\f" + (commdata[i % len(commdata)] if commdata else b"") + b"\f" +
                       (commdata[(i + 1) % len(commdata)] if commdata else b"")
                       for i, c in enumerate(configs)])

    # Operator texts: the station values and hex texts of the settings and
    # byte-helper tests.
    texts = []
    for path in sources("platform", "engine", "app"):
        if "bytehelpers" in path.name or "settings" in path.name or "setparam" in path.name:
            texts += [s for s in c_strings(path) if re.fullmatch(rb"[ 0-9A-Fa-f]{1,120}", s)]
    write("texthelpers", [bytes([i % 3, 8 + i % 5]) + t for i, t in enumerate(dict.fromkeys(texts))])

    # Listen-port streams: the air frames of the air-monitor tests wrapped as
    # listen frames (downlink and uplink, channels A, B, C), and the air-list
    # lines those tests select.
    air = []
    for path in sources("airmon"):
        for match in HEX_CALL.finditer(path.read_text(encoding="utf-8")):
            frame = bytes.fromhex(match.group(1).replace(" ", ""))
            if len(frame) >= 5:
                air.append(frame)
    streams = []
    for i, frame in enumerate(dict.fromkeys(air)):
        content = bytes([1 + i % 2]) + (i * 4099).to_bytes(4, "big") + frame + bytes([0x12, 0x34, (0x00, 0xFF, 0x7F)[i % 3], 0])
        streams.append(b"\x00\xFF" + escaped(content) + b"\xFF")
    lines = [s for path in sources("airmon") for s in c_strings(path)
             if s.startswith("↓".encode()) or s.startswith(" ↑".encode())]
    write("airmon", streams[:PER_TARGET - 10] + lines[:10])

    for target in sorted(CORPUS.iterdir()):
        print(target.name, len(list(target.iterdir())))


if __name__ == "__main__":
    main()
