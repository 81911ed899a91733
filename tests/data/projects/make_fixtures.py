#!/usr/bin/env python3
"""Builds the project file fixtures from the record layouts, field by field.

Run from this folder: python3 make_fixtures.py. The files are checked in;
the script documents how every byte was worked out.
"""
import struct

MAGIC = b"TarnikSaveFile"


def i32(v):
    return struct.pack("<i", v)


def f32(v):
    return struct.pack("<f", v)


def cp(text):
    return text.encode("cp1250")


def slot(text):
    """A 256-byte text field and its int32 byte count."""
    b = cp(text)[:255]
    return b + bytes(256 - len(b)) + i32(len(b))


def header(texts):
    """The 1564-byte block of the seven order and customer texts."""
    sizes = [255, 255, 255, 6, 255, 255, 255]
    fields = b""
    lengths = b""
    for text, size in zip(texts, sizes):
        b = cp(text)[:size]
        fields += b + bytes(size - len(b))
        lengths += i32(len(b))
    block = fields + lengths
    assert len(block) == 1564
    return block


def part2100(name, material, edge, labels, width, length, qty, grain, edges, active):
    rec = slot(name) + slot(material) + slot(edge)
    for text in labels:  # Customer2, Customer1, Designer, DesignerNote, OrderNumber
        rec += slot(text)
    rec += i32(width) + i32(length) + i32(qty)
    rec += bytes([grain]) + bytes(edges) + bytes([active]) + bytes(2)
    assert len(rec) == 2100
    return rec


def board800(name, material, edge, width, length, qty, grain, edges, active):
    rec = slot(name) + slot(material) + slot(edge)
    rec += i32(width) + i32(length) + i32(qty)
    rec += bytes([grain]) + bytes(edges) + bytes([active]) + bytes(2)
    assert len(rec) == 800
    return rec


def extra788(name, remarks, unit, price, qty):
    rec = slot(name) + slot(remarks) + slot(unit) + f32(price) + f32(qty)
    assert len(rec) == 788
    return rec


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# A small current project: two parts (one with Polish letters and edge
# banding), one sheet, one extra item, kerf 4.5, margins and over-sizes.
texts = ["Zlecenie 7", "Stolarnia Żuraw", "ul. Leśna 3", "00-950", "Łódź", "42 600 11 22", "725-000-11-22"]
parts = [
    part2100("Bok szafki", "Dąb sonoma", "PCV 2|ABS|PCV 1|ABS",
             ["Nowak", "Jan", "Żaneta", "front", "ZL/7"], 412, 597, 2, 1, [1, 0, 1, 0], 1),
    part2100("Półka", "Biały", "brak|brak|brak|brak", ["", "", "", "", ""], 300, 560, 4, 0, [0, 0, 0, 0], 1),
]
sheet = board800("Płyta 2800x2070", "Dąb sonoma", "", 2070, 2800, 5, 1, [0, 0, 0, 0], 1)
extra = extra788("Zawias puszkowy", "z prowadnikiem", "szt.", 3.25, 8.0)
current = (MAGIC + i32(102) + i32(2) + i32(1) + i32(1) + i32(2) + header(texts)
           + MAGIC + i32(102) + b"".join(parts) + sheet + extra
           + f32(4.5) + i32(10) + i32(10) + i32(12) + i32(12)  # margins l, p, g, d
           + i32(2) + i32(2) + i32(1) + i32(1)                  # over-sizes l, p, g, d
           + i32(2) + i32(1))                                   # edge-band thickness, initial milling
write("small_v102.tnp", current)

# Version 101: 2100-byte parts, the tail without the edge-band values.
v101 = (MAGIC + i32(101) + i32(1) + i32(1) + i32(0) + i32(3)
        + header(["Szafa", "Kowalski", "", "", "Kraków", "", ""])
        + MAGIC + i32(101)
        + part2100("Wieniec", "Buk", "ABS|ABS|ABS|ABS", ["", "", "", "", ""], 560, 900, 2, 2, [1, 1, 0, 0], 1)
        + board800("Płyta", "Buk", "", 2070, 2800, 3, 0, [0, 0, 0, 0], 1)
        + f32(3.0) + i32(5) + i32(6) + i32(7) + i32(8) + i32(1) + i32(0) + i32(1) + i32(0))
write("old_v101.tnp", v101)

# Version 100: no magic, the counts from byte 0, 800-byte part records, and
# the file ends right after the records.
v100 = (i32(2) + i32(0) + i32(0) + i32(1) + header(["Stare", "", "", "", "", "", ""])
        + board800("Drzwiczki", "Olcha", "", 396, 713, 2, 1, [1, 1, 1, 1], 1)
        + board800("Cokół", "Olcha", "", 100, 800, 1, 0, [0, 0, 0, 0], 0))
write("old_v100.tnp", v100)
