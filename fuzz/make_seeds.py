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


def record(op, data=b""):
    return bytes([op]) + len(data).to_bytes(2, "big") + data


def location_frame(nh, nv, ld, l5):
    """A location frame (0x81) as the link delivers it, with nh and nv
    samples and data blocks of ld and l5 bytes."""
    body = bytearray([0x81, 0x00])
    body += (2 * nh).to_bytes(2, "big") + bytes((i * 7) & 0xFF for i in range(2 * nh))
    body += (2 * nv).to_bytes(2, "big") + bytes((i * 11) & 0xFF for i in range(2 * nv))
    body += (1234).to_bytes(4, "big") + (-567 & 0xFFFFFFFF).to_bytes(4, "big")
    body += (150).to_bytes(2, "big") + (-320 & 0xFFFF).to_bytes(2, "big") + b"\x00\x00" + b"\x00"
    body += ld.to_bytes(2, "big") + bytes([0x5A]) * ld + l5.to_bytes(2, "big") + bytes([0xA5]) * l5
    return received(bytes(body))


def location_seeds():
    """Frames up to the receive buffer's size, a cyclic test that reaches
    its count, and the plot check."""
    longest = location_frame(120, 120, 250, 252)
    assert len(longest) <= 1024
    texts = b"\0".join([b"-10", b"10", b"-10.5", b"10.25", b"1000", b"1.5", b"2.5"]) + b"\0"
    return [record(0, location_frame(4, 4, 8, 8)), record(0, longest), record(0, location_frame(600, 0, 0, 0)[:20]),
            bytes([2]) + texts + record(0, longest) + bytes([1, 125, 3]) + b"1000\0",
            bytes([3]) + b"-1\0"]


def le32(value):
    return (value & 0xFFFFFFFF).to_bytes(4, "little")


def capture_seeds():
    """BB and BC frames, a 48 03 answer, and the key captures with the
    positions a CommData.ini and a DsrcTest.ini give, each on a frame long
    enough for all of them."""
    long_frame = received(bytes([0xB4]) + bytes(range(1, 121)))
    def framed(frame):
        return len(frame).to_bytes(2, "big") + frame
    seeds = [bytes([0]) + framed(received(bytes([0xBB, 0x00, 0x01, 0x2C, 0xFF, 0x38, 0x00, 0x64, 0x80, 0x00]))),
             bytes([1]) + framed(received(bytes([0xBC, 0x04, 0x01, 0x02, 0x03, 0x04]))),
             bytes([1]) + framed(received(bytes([0xBC, 0xFF]) + bytes(range(255)))),
             bytes([2]) + framed(received(bytes([0x48, 0x03, 0x02, 0x01]))),
             bytes([3]) + le32(6) + le32(7) + le32(6) + le32(13) + le32(6) + le32(19) + le32(20) + le32(2) + framed(long_frame),
             bytes([4]) + le32(3) + le32(9) + le32(10) + le32(8) + le32(18) + le32(8) + le32(26) + le32(8) + le32(34) + le32(3) + framed(long_frame),
             bytes([5]) + le32(3) + le32(9) + le32(10) + le32(12) + le32(22) + le32(4) + framed(long_frame),
             bytes([6]) + le32(3) + le32(9) + le32(10) + le32(8) + le32(18) + le32(8) + le32(26) + le32(12) + le32(38) + le32(5) + framed(long_frame),
             bytes([7]) + le32(3) + le32(9) + le32(10) + framed(long_frame),
             bytes([8]) + le32(1) + le32(5) + le32(10) + framed(long_frame),
             bytes([9]) + le32(12) + le32(6) + framed(long_frame),
             bytes([4]) + le32(-1) + le32(1 << 31) + le32(0x7FFFFFFF) + le32(-5) + le32(1023) + le32(100) + le32(0) + le32(0) + le32(0) + le32(0) + framed(long_frame)]
    return seeds


def ring_seeds(frames):
    """Serial and TCP streams of whole frames, taken again, frames of the
    largest size and one past it, and listen bytes that wrap the listen
    ring."""
    seeds = []
    for i, body in enumerate(frames[:8]):
        serial = serial_wire(body, 2 - i % 2) * 3
        net = net_wire(body) + net_wire(body[:5])
        seeds.append(bytes([i % 2]) + record(0, serial) + bytes([3, 3, 3]) + record(1, net) + bytes([3, 3]))
    # The listen ring starting near its end, so the frame wraps.
    listen = b"\x00\xFF" + escaped(bytes([1]) + bytes(range(40))) + b"\xFF"
    seeds.append(bytes([0xFE]) + record(4, listen) + bytes([5]) + record(4, listen * 3) + bytes([5]))
    seeds.append(bytes([0, 2, 0]) + record(0, bytes(1024))[1:] + bytes([2, 1]) + record(0, bytes(1025))[1:] + bytes([3]))
    return seeds


def number_seeds():
    """The texts the dialogs' tests type, and a TAC form that passes its
    checks."""
    form = [b"00 00 00 01", b"10", b"37 37 37 37 37 37", b"00 00 00 00", b"20 12 11 13 16 58 30"]
    texts = [b"12", b" -42 ", b"+7", b"2147483648", b"-2147483649", b"65535", b"65536", b"0", b"1.25", b"-0.5",
             b"3.", b".5", b"99999999999999999999", b" 1000", b"1e5"]
    return [b"\0".join(form)] + [b"\0".join([t] + form[1:]) for t in texts] + [b"\0".join(texts[:5])]


def main():
    frames = bodies()

    # flags: bit 0 one start byte; the rest is the stream (and the body sent).
    write("serialframe", [bytes([i & 1 | 0x30]) + serial_wire(b, 1 + (i & 1 ^ 1)) + serial_wire(b[:5], 1 + (i & 1 ^ 1))
                          for i, b in enumerate(frames)])
    # flags, read-size seed, then the socket's bytes: one frame, or two back to back.
    write("netframe", [bytes([i & 1, i * 37 & 0xFF]) + net_wire(b) + (net_wire(b[:5]) if i % 3 == 0 else b"")
                       for i, b in enumerate(frames)])
    # lane-mode selector, region-table place, then a received frame; the 福建
    # variants take one start byte.
    write("regions", [bytes([i % 5, i & 0xFF]) + received(b, 1 if i % 4 == 3 else 2) for i, b in enumerate(frames)])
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

    write("location", location_seeds())
    write("captures", capture_seeds())
    write("rings", ring_seeds(frames))
    write("numbers", number_seeds())

    for target in sorted(CORPUS.iterdir()):
        print(target.name, len(list(target.iterdir())))


if __name__ == "__main__":
    main()
