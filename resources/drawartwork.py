#!/usr/bin/env python3
"""Draws the program's vector artwork (socket faces, icons, logo) and writes the .qrc files.

The SVG files are checked in; run this again after changing a drawing:
    python3 resources/drawartwork.py
Everything stays within SVG Tiny (plain attributes, no CSS, no filters, no gradients), which is
what QSvgRenderer draws faithfully.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Socket palette: black outlines, greys from the recessed dark to the pale contacts.
INK = "#1a1a1a"
DARK = "#3a3a3a"
MID = "#8c8c8c"
LIGHT = "#d9d9d9"
PALE = "#f5f5f5"

# Icon palette.
GLYPH = "#2b2b2b"
GLYPH_SOFT = "#8c8c8c"
WHITE = "#ffffff"
ACCENT = "#366fac"
RED = "#c64a3c"
GREEN = "#2e8552"
TEAL = "#2d8f8a"
AMBER = "#e3a83b"
AMBER_DARK = "#c4891f"


ROUND_JOIN = ' stroke-linejoin="round"'


def num(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def attrs(fill=None, stroke=None, sw=None, extra=""):
    out = f' fill="{fill or "none"}"'
    if stroke:
        out += f' stroke="{stroke}" stroke-width="{num(sw if sw is not None else 2.5)}"'
    return out + extra


def circle(cx, cy, r, fill, stroke=INK, sw=2.5):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{attrs(fill, stroke, sw)}/>'


def rect(x, y, w, h, fill, stroke=INK, sw=2.5, rx=0):
    corner = f' rx="{num(rx)}" ry="{num(rx)}"' if rx else ""
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{corner}{attrs(fill, stroke, sw)}/>'


def crect(cx, cy, w, h, fill, stroke=INK, sw=2.5, rx=0):
    return rect(cx - w / 2, cy - h / 2, w, h, fill, stroke, sw, rx)


def polygon(points, fill, stroke=INK, sw=2.5):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polygon points="{pts}"{attrs(fill, stroke, sw, ROUND_JOIN)}/>'


def path(d, fill, stroke=INK, sw=2.5, cap="round"):
    caps = ' stroke-linecap="' + cap + '"' + ROUND_JOIN
    return f'<path d="{d}"{attrs(fill, stroke, sw, caps)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=2.5, cap="round"):
    return (f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}"'
            f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linecap="{cap}"/>')


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def hexagon(cx, cy, r, fill, stroke=INK, sw=2.5):
    return polygon([polar(cx, cy, r, 30 + 60 * k) for k in range(6)], fill, stroke, sw)


def arc(cx, cy, r, start, end, stroke, sw, cap="butt"):
    x1, y1 = polar(cx, cy, r, start)
    x2, y2 = polar(cx, cy, r, end)
    large = 1 if (end - start) % 360 > 180 else 0
    d = f"M{num(x1)} {num(y1)} A{num(r)} {num(r)} 0 {large} 1 {num(x2)} {num(y2)}"
    return path(d, None, stroke, sw, cap)


def svg(body, size=100, width=None, height=None, view=None):
    width = width or size
    height = height or size
    view = view or f"0 0 {size} {size}"
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" baseProfile="tiny" '
            f'width="{width}" height="{height}" viewBox="{view}">\n'
            + "".join(f"  {element}\n" for element in body) + "</svg>\n")


# ---------------------------------------------------------------------------------------------
# Socket faces, viewBox 0 0 100 100, seen from the front of the panel.

CX, CY = 50, 52  # centre of the round body inside a D-size flange


def flange():
    """The D-size mounting flange shared by the round panel connectors."""
    return [rect(11, 4, 78, 92, LIGHT, rx=7),
            circle(20.5, 13.5, 4, DARK, sw=1.5),
            circle(79.5, 86.5, 4, DARK, sw=1.5)]


def shell(face):
    return [circle(CX, CY, 34, MID), circle(CX, CY, 28, face, sw=1.5)]


def latch():
    return [rect(42, 7.5, 16, 13.5, MID, rx=2.5), line(46, 12, 54, 12, INK, 1.5)]


def key_groove(fill):
    return [rect(46, 22.5, 8, 7.5, fill, sw=1.5)]


def ring_points(count, radius, first, cx=CX, cy=CY):
    return [polar(cx, cy, radius, first + k * 360 / count) for k in range(count)]


def xlr_pins(count):
    if count == 3:
        return [polar(CX, CY, 15, a) for a in (-150, -30, 90)]
    if count == 4:
        return ring_points(4, 15, 45)
    if count == 5:
        return ring_points(5, 16, 18)
    if count == 6:
        return ring_points(5, 17, 18) + [(CX, CY)]
    return ring_points(6, 17, 0) + [(CX, CY)]


def xlr(count, male):
    pin_r = {3: 4.5, 4: 4.2}.get(count, 3.6)
    body = flange()
    if male:
        body += shell(DARK) + key_groove(MID)
        body += [circle(x, y, pin_r, PALE, sw=1.5) for x, y in xlr_pins(count)]
    else:
        body += shell(LIGHT) + latch() + key_groove(DARK)
        body += [circle(x, y, pin_r, DARK, sw=1.5) for x, y in xlr_pins(count)]
    return body


def combo():
    body = flange() + shell(LIGHT) + latch() + key_groove(DARK)
    body += [circle(CX, CY, 12.5, PALE, sw=2), circle(CX, CY, 8, DARK, sw=1.5)]
    body += [circle(x, y, 3.6, DARK, sw=1.5) for x, y in (polar(CX, CY, 20, a) for a in (-145, -35, 90))]
    return body


def speakon():
    body = flange() + shell(DARK) + latch()
    body += [crect(CX, 26.5, 12, 6, MID, sw=1.5), crect(CX, 78, 8, 5, MID, sw=1.5)]
    body += [circle(CX, CY, 13, LIGHT, sw=2)]
    body += [crect(CX - 6.5, CY, 3, 9, DARK, sw=1), crect(CX + 6.5, CY, 3, 9, DARK, sw=1)]
    body += [circle(CX, CY, 3, MID, sw=1.2)]
    return body


def rj45_opening(cx, cy, w, h):
    top, bottom, half = cy - h / 2, cy + h / 2, w / 2
    notch = w * 0.2
    body = [polygon([(cx - half, top), (cx + half, top), (cx + half, bottom), (cx + notch, bottom),
                     (cx + notch, bottom + h * 0.2), (cx - notch, bottom + h * 0.2), (cx - notch, bottom),
                     (cx - half, bottom)], DARK, sw=2)]
    pitch = w * 0.7 / 7
    for k in range(8):
        x = cx - w * 0.35 + k * pitch
        body.append(line(x, top + 2.5, x, top + h * 0.35, PALE, max(1.0, pitch * 0.42)))
    return body


def ethercon():
    return flange() + shell(LIGHT) + latch() + rj45_opening(CX, CY - 2, 30, 22)


def rj45():
    body = [rect(16, 16, 68, 68, LIGHT, rx=6)]
    body += rj45_opening(50, 45, 46, 32)
    body += [rect(21, 72, 8, 6, MID, sw=1.5), rect(71, 72, 8, 6, MID, sw=1.5)]
    return body


def powercon(inlet, heavy):
    body = flange() + [circle(CX, CY, 34, MID)]
    if heavy:
        body.append(circle(CX, CY, 31, None, INK, 1.2))
    body += latch()
    if inlet:
        body += [circle(CX, CY, 28, DARK, sw=1.5), crect(CX, 26.5, 10, 5, MID, sw=1.5)]
        if heavy:
            body += [crect(CX, 77.5, 8, 5, MID, sw=1.5)]
        body += [circle(CX, CY, 15, LIGHT, sw=2)]
        body += [circle(x, y, 2.8, DARK, sw=1.2) for x, y in ring_points(3, 8, -90)]
    else:
        body += [circle(CX, CY, 28, LIGHT, sw=1.5)]
        span = 80 if heavy else 64
        for start in (-90, 30, 150):
            body += [arc(CX, CY, 18, start - span / 2, start + span / 2, INK, 8.5),
                     arc(CX, CY, 18, start - span / 2, start + span / 2, DARK, 5.5)]
        body += [circle(CX, CY, 7, DARK, sw=1.5)]
        if heavy:
            body += [crect(CX, 77.5, 8, 5, MID, sw=1.5)]
    return body


def ferrule(cx, cy, r=4):
    return [circle(cx, cy, r, PALE, sw=1.3), circle(cx, cy, r * 0.3, INK, None)]


def lc_pair(cx, cy, w=30, h=16):
    body = [crect(cx, cy, w, h, LIGHT, sw=1.5, rx=1.5)]
    for dx in (-w / 4, w / 4):
        body += [crect(cx + dx, cy, w / 2 - 4, h - 4, DARK, sw=1, rx=1)]
        body += ferrule(cx + dx, cy, 3.2)
    return body


def mtp_ferrule(cx, cy, rows):
    h = 9 + 5 * rows
    body = [crect(cx, cy, 42, h, LIGHT, sw=1.5, rx=2)]
    body += [circle(cx - 17, cy, 2.2, DARK, sw=1), circle(cx + 17, cy, 2.2, DARK, sw=1)]
    for row in range(rows):
        y = cy + (row - (rows - 1) / 2) * 5
        body += [circle(cx - 12.1 + 2.2 * k, y, 1.05, INK, None) for k in range(12)]
    return body


def opticalcon(kind):
    body = flange() + shell(DARK) + latch()
    if kind == "duo":
        body += lc_pair(CX, CY)
    elif kind == "quad":
        body += lc_pair(CX, CY - 9, 30, 15) + lc_pair(CX, CY + 9, 30, 15)
    else:
        body += mtp_ferrule(CX, CY, 1 if kind == "mtp12" else 2)
    return body


def feedthrough(port):
    """A D-size feedthrough: flange, round housing, and the port on its face."""
    return flange() + shell(LIGHT) + port


def port_shape(points, tongue, tongue_fill=PALE):
    """A metal port shell drawn as an outline polygon with an inset cavity and a contact tongue."""
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    inner = [(cx + (x - cx) * 0.86, cy + (y - cy) * 0.78) for x, y in points]
    return [polygon(points, MID, sw=2), polygon(inner, DARK, sw=1)] + [tongue_shape(t, tongue_fill) for t in tongue]


def tongue_shape(t, fill):
    if isinstance(t, tuple):
        x, y, w, h = t
        return rect(x, y, w, h, fill, sw=1, rx=0.8)
    return polygon(t, fill, sw=1)


def contacts(x0, x1, y, count, h=2.2, fill=DARK):
    pitch = (x1 - x0) / count
    return [rect(x0 + pitch * (k + 0.2), y, pitch * 0.6, h, fill, None) for k in range(count)]


def usb_a(super_speed):
    body = port_shape([(28, 43), (72, 43), (72, 61), (28, 61)], [(31, 46, 38, 7)], MID if super_speed else PALE)
    if super_speed:
        body += contacts(32, 68, 49, 5, 2.2, PALE)
    else:
        body += contacts(33, 67, 50.2, 4, 2, DARK)
    return feedthrough(body)


def usb_b(super_speed):
    if super_speed:
        outline = [(38, 58 + 4), (38, 45), (41, 42), (44, 42), (44, 34), (56, 34), (56, 42), (59, 42), (62, 45),
                   (62, 62)]
        tongue = [[(45, 47), (46, 45), (47, 45), (47, 39), (53, 39), (53, 45), (54, 45), (55, 47), (55, 56),
                   (45, 56)]]
    else:
        outline = [(38, 62), (38, 47), (43, 42), (57, 42), (62, 47), (62, 62)]
        tongue = [(45, 47, 10, 9)]
    body = port_shape(outline, tongue)
    return feedthrough(body)


def usb_c():
    body = [rect(32, 46, 36, 12, MID, sw=2, rx=6), rect(34.5, 48.2, 31, 7.6, DARK, sw=1, rx=3.8),
            rect(39, 50.6, 22, 2.8, PALE, sw=0.8, rx=1.2)]
    return feedthrough(body)


def firewire400():
    d = "M33 45 H60 A7 7 0 0 1 60 59 H33 Z"
    body = [path(d, MID, sw=2), path("M35.5 47.5 H60 A4.5 4.5 0 0 1 60 56.5 H35.5 Z", DARK, sw=1),
            rect(38, 50.2, 22, 3.6, PALE, sw=0.8, rx=0.8)]
    return feedthrough(body)


def firewire800():
    outline = [(34, 47), (43, 47), (45, 43), (55, 43), (57, 47), (66, 47), (66, 60), (34, 60)]
    inner = [(36.5, 49.3), (44.3, 49.3), (46, 45.6), (54, 45.6), (55.7, 49.3), (63.5, 49.3), (63.5, 57.7),
             (36.5, 57.7)]
    body = [polygon(outline, MID, sw=2), polygon(inner, DARK, sw=1), rect(39, 51.8, 22, 3.2, PALE, sw=0.8, rx=0.8)]
    return feedthrough(body)


def hdmi():
    outline = [(28, 45), (72, 45), (72, 54), (67, 60), (33, 60), (28, 54)]
    body = port_shape(outline, [(33, 48.3, 34, 4)])
    return feedthrough(body)


def displayport():
    outline = [(30, 45), (70, 45), (70, 54.5), (64.5, 60), (30, 60)]
    body = port_shape(outline, [(34, 48.3, 30, 4)])
    return feedthrough(body)


def toslink():
    outline = [(42, 44), (58, 44), (62, 48), (62, 62), (38, 62), (38, 48)]
    return feedthrough([polygon(outline, DARK, sw=2), circle(50, 53.5, 3.5, PALE, sw=1.2)])


def blanking_panel():
    body = [rect(11, 4, 78, 92, LIGHT, rx=7), circle(CX, CY, 30, LIGHT, MID, 1.5)]
    for x, y in ((20.5, 13.5), (79.5, 86.5)):
        body += [circle(x, y, 5, PALE, sw=1.5), line(x - 2.6, y, x + 2.6, y, INK, 1.3), line(x, y - 2.6, x, y + 2.6, INK, 1.3)]
    return body


def generic(stroke, fill, hole):
    return [circle(50, 50, 40, fill, stroke, 3), circle(50, 50, 24, hole, stroke, 2.5)]


def threaded_nut(contacts_at):
    """Quarter-inch panel jack: hex nut, threaded bushing, hole with visible contact springs."""
    body = [hexagon(50, 50, 44, MID), circle(50, 50, 29, LIGHT), circle(50, 50, 24, None, INK, 1),
            circle(50, 50, 15, DARK)]
    for angle in contacts_at:
        x, y = polar(50, 50, 12.5, angle)
        body.append(rect(x - 3.5, y - 2, 7, 4, PALE, sw=1, rx=1) if angle % 180 else
                    rect(x - 2, y - 3.5, 4, 7, PALE, sw=1, rx=1))
    return body


def mini_jack():
    body = [circle(50, 50, 40, LIGHT), circle(50, 50, 26, MID), circle(50, 50, 18, PALE, sw=1.5),
            circle(50, 50, 10, DARK)]
    body += [rect(47.5, 38.5, 5, 3.5, PALE, sw=1, rx=1), rect(47.5, 58, 5, 3.5, PALE, sw=1, rx=1)]
    return body


def bantam():
    body = [rect(29, 6, 42, 88, LIGHT, rx=6), circle(50, 15, 3.5, DARK, sw=1.5), circle(50, 85, 3.5, DARK, sw=1.5)]
    body += [circle(50, 50, 17, MID), circle(50, 50, 8.5, DARK), rect(48, 40.5, 4, 3.5, PALE, sw=1, rx=1)]
    return body


def phono():
    return [circle(50, 50, 42, LIGHT), circle(50, 50, 27, MID), circle(50, 50, 21, PALE, sw=2),
            circle(50, 50, 6.5, DARK), line(50, 23, 50, 29, INK, 2)]


def binding_post():
    body = [hexagon(50, 50, 44, MID), circle(50, 50, 31, LIGHT)]
    body += [line(*polar(50, 50, 26, a), *polar(50, 50, 31, a), INK, 1.8) for a in range(0, 360, 22)]
    body += [circle(50, 50, 12, PALE, sw=2), circle(50, 50, 7, DARK)]
    return body


def din(holes, with_key_block):
    body = [circle(50, 50, 40, MID), circle(50, 50, 33, LIGHT, sw=1.5), rect(45.5, 82.5, 9, 7, DARK, sw=1.5)]
    if with_key_block:
        body.append(crect(50, 51, 11, 13, MID, sw=1.5))
    body += [circle(x, y, 3.6, DARK, sw=1.3) for x, y in holes]
    return body


def midi():
    return din([polar(50, 50, 20, a) for a in (180, 225, 270, 315, 0)], False)


def ps2():
    return din([(40, 34), (60, 34), (31, 51), (69, 51), (38, 68), (62, 68)], True)


def svideo():
    return din([(37, 39), (63, 39), (35, 63), (65, 63)], True)


def bnc():
    body = [circle(50, 50, 42, LIGHT)]
    body += [crect(50 - 29, 50, 10, 9, MID, sw=2, rx=2), crect(50 + 29, 50, 10, 9, MID, sw=2, rx=2)]
    body += [circle(50, 50, 25, MID), circle(50, 50, 17, PALE, sw=2), circle(50, 50, 5, DARK)]
    return body


def f_type():
    body = [hexagon(50, 50, 44, MID), circle(50, 50, 26, LIGHT)]
    body += [circle(50, 50, r, None, INK, 1) for r in (22.5, 19.5)]
    body += [circle(50, 50, 15, PALE, sw=2), circle(50, 50, 3.5, DARK, sw=1.5)]
    return body


def fiber_st():
    body = [hexagon(50, 50, 44, LIGHT), circle(50, 50, 27, MID)]
    body += [circle(50 - 27, 50, 4.5, MID, sw=2), circle(50 + 27, 50, 4.5, MID, sw=2)]
    body += [circle(50, 50, 18, DARK), rect(46, 28.5, 8, 7, DARK, sw=1.5)]
    body += ferrule(50, 50, 8)
    return body


def fiber_sc():
    body = [rect(8, 38, 84, 24, MID, rx=3), circle(15, 50, 3, DARK, sw=1.5), circle(85, 50, 3, DARK, sw=1.5)]
    body += [rect(24, 20, 52, 60, LIGHT, rx=4), rect(31, 29, 38, 42, DARK, sw=2, rx=2),
             rect(45, 24.5, 10, 5, DARK, sw=1.5)]
    body += ferrule(50, 50, 9)
    return body


def fiber_lc():
    body = [rect(10, 42, 80, 16, MID, rx=2), rect(18, 28, 64, 44, LIGHT, rx=3)]
    for cx in (35, 65):
        body += [rect(cx - 12, 34, 24, 32, DARK, sw=2, rx=2), rect(cx - 4, 31, 8, 4, DARK, sw=1.2)]
        body += ferrule(cx, 50, 5.5)
    return body


def dsub_shell(cx, cy, top_w, bottom_w, h, fill):
    t, b = cy - h / 2, cy + h / 2
    pts = [(cx - top_w / 2, t), (cx + top_w / 2, t), (cx + bottom_w / 2, b), (cx - bottom_w / 2, b)]
    inset = [(x + (cx - x) * 0.09, y + (cy - y) * 0.2) for x, y in pts]
    return [polygon(pts, MID, sw=2), polygon(inset, fill, sw=1)]


def dsub_plate(width, screw_dx):
    left = 50 - width / 2
    body = [rect(left, 31, width, 38, LIGHT, sw=2, rx=3)]
    for x in (50 - screw_dx, 50 + screw_dx):
        body += [hexagon(x, 50, 6, MID, sw=1.5), circle(x, 50, 2.3, DARK, sw=1)]
    return body


def row(cx, y, count, pitch):
    return [(cx + (k - (count - 1) / 2) * pitch, y) for k in range(count)]


def d9():
    body = dsub_plate(92, 38) + dsub_shell(50, 50, 52, 40, 24, DARK)
    body += [circle(x, y, 2.5, PALE, sw=1) for x, y in row(50, 45, 5, 8.6) + row(50, 55, 4, 8.6)]
    return body


def vga():
    body = dsub_plate(92, 38) + dsub_shell(50, 50, 52, 42, 28, LIGHT)
    holes = row(50, 42.5, 5, 8.2) + row(50, 50, 5, 8.2) + row(50, 57.5, 5, 8.2)
    body += [circle(x + (2 if y == 50 else 0), y, 2, DARK, sw=0.8) for x, y in holes]
    return body


def dvi():
    body = [rect(2, 31, 96, 38, LIGHT, sw=2, rx=3)]
    for x in (9.5, 90.5):
        body += [hexagon(x, 50, 5.5, MID, sw=1.5), circle(x, 50, 2.1, DARK, sw=1)]
    outline = [(18, 38), (82, 38), (82, 57), (77, 62), (23, 62), (18, 57)]
    body += [polygon(outline, MID, sw=2), polygon([(20.5, 40.5), (79.5, 40.5), (79.5, 56.2), (75.5, 59.5),
                                                    (24.5, 59.5), (20.5, 56.2)], LIGHT, sw=1)]
    body += [rect(x - 1.5, y - 1.5, 3, 3, DARK, None) for r in range(3)
             for x, y in row(41, 44 + r * 6, 8, 5.2)]
    body += [rect(65, 49, 12, 2.6, DARK, None)]
    body += [rect(x - 1.4, y - 1.4, 2.8, 2.8, DARK, None) for x in (67.5, 74.5) for y in (45, 55)]
    return body


def square_flange_circular(holes, hole_r):
    """Multipin circular connector on a square four-hole flange, with a coupling ring."""
    body = [rect(6, 6, 88, 88, LIGHT, rx=8)]
    body += [circle(x, y, 3.5, DARK, sw=1.5) for x in (15, 85) for y in (15, 85)]
    body += [circle(50, 50, 40, MID)]
    body += [line(*polar(50, 50, 37, a), *polar(50, 50, 40, a), INK, 1.2) for a in range(0, 360, 15)]
    body += [circle(50, 50, 34, LIGHT, sw=1.5), rect(46, 15, 8, 6, DARK, sw=1.2)]
    body += [circle(x, y, hole_r, DARK, sw=0.9) for x, y in holes]
    return body


def concentric(counts, radii, offsets):
    holes = []
    for count, r, offset in zip(counts, radii, offsets):
        holes += [(50, 50)] if count == 1 else ring_points(count, r, offset, 50, 50)
    return holes


def tourine(count):
    if count == 25:
        return square_flange_circular(concentric((1, 8, 16), (0, 12, 25), (0, -90, -90)), 2.8)
    return square_flange_circular(concentric((1, 6, 12, 18), (0, 9, 18, 27), (0, -90, -75, -90)), 2.2)


def edac_grid(count):
    """Rows, columns and cells of a contact grid with count holes around a central jackscrew."""
    best = None
    for rows in range(2, 11):
        for cols in range(rows, 3 * rows + 1):
            for keep in (1.0, 1.3, 1.5, 1.8, 2.1, 2.3):
                cells = grid_cells(rows, cols, keep)
                if len(cells) != count:
                    continue
                clearance = min(math.hypot(dx, dy) for dx, dy in cells)
                score = abs(cols / rows - 1.9) + (1.0 if clearance < 1.4 else 0.4 * (clearance - 1.4))
                if best is None or score < best[0]:
                    best = (score, rows, cols, cells, clearance)
    return best[1:]


def grid_cells(rows, cols, keep):
    cells = []
    for r in range(rows):
        for c in range(cols):
            dx, dy = c - (cols - 1) / 2, r - (rows - 1) / 2
            if math.hypot(dx, dy) >= keep:
                cells.append((dx, dy))
    return cells


def edac(count):
    rows, cols, cells, clearance = edac_grid(count)
    pitch = min(68 / cols, 56 / rows)
    w, h = cols * pitch + 7, rows * pitch + 7
    screw = min(clearance - 0.5, 1.1) * pitch
    body = [crect(50, 50, 96, h + 12, MID, sw=2, rx=3)]
    body += [circle(7.5, 50, 2.6, DARK, sw=1.2), circle(92.5, 50, 2.6, DARK, sw=1.2)]
    body += [crect(50, 50, w, h, LIGHT, sw=2, rx=4)]
    body += [circle(50 + dx * pitch, 50 + dy * pitch, pitch * 0.27, DARK, None) for dx, dy in cells]
    body += [circle(50, 50, screw, MID, sw=1.2), line(50 - screw * 0.6, 50, 50 + screw * 0.6, 50, INK, 1.2)]
    return body


def lemo():
    body = [circle(50, 50, 42, LIGHT)]
    body += [line(*polar(50, 50, 37, a), *polar(50, 50, 42, a), INK, 1.5) for a in range(0, 360, 12)]
    body += [circle(50, 50, 30, MID), circle(50, 24, 2.2, DARK, None), circle(50, 50, 20, LIGHT, sw=1.5),
             rect(47, 29, 6, 5, DARK, sw=1)]
    body += [circle(x, y, 2.8, DARK, sw=1) for x, y in ring_points(4, 9, 45, 50, 50)]
    return body


SOCKETS = {
    "BlankingPanel": blanking_panel(),
    "Generic": generic(INK, LIGHT, DARK),
    "GenericGrey": generic("#8c8c8c", "#ececec", "#b4b4b4"),
    "Bantam": bantam(),
    "TSJack": threaded_nut([-90]),
    "TRSJack": threaded_nut([-90, 90]),
    "XLRMale": xlr(3, True),
    "XLRFemale": xlr(3, False),
    "Combo": combo(),
    "MiniJack": mini_jack(),
    "Speakon": speakon(),
    "Phono": phono(),
    "BindingPost": binding_post(),
    "MIDI": midi(),
    "BNC": bnc(),
    "VGA": vga(),
    "SVideo": svideo(),
    "HDMI": hdmi(),
    "F": f_type(),
    "DisplayPort": displayport(),
    "DVI": dvi(),
    "D9": d9(),
    "RJ45": rj45(),
    "etherCONRJ45": ethercon(),
    "USBA": usb_a(False),
    "USBB": usb_b(False),
    "USBC": usb_c(),
    "USB3A": usb_a(True),
    "USB3B": usb_b(True),
    "Firewire400": firewire400(),
    "Firewire800": firewire800(),
    "PS2": ps2(),
    "FiberLC": fiber_lc(),
    "FiberSC": fiber_sc(),
    "FiberST": fiber_st(),
    "Toslink": toslink(),
    "opticalCONDUO": opticalcon("duo"),
    "opticalCONQUAD": opticalcon("quad"),
    "opticalCONMTP12": opticalcon("mtp12"),
    "opticalCONMTP24": opticalcon("mtp24"),
    "PowerCONInlet": powercon(True, False),
    "PowerCONOutlet": powercon(False, False),
    "PowerCON32AInlet": powercon(True, True),
    "PowerCON32AOutlet": powercon(False, True),
    "Lemo": lemo(),
    "Tourine25": tourine(25),
    "Tourine37": tourine(37),
}
for pins in (4, 5, 6, 7):
    SOCKETS[f"XLR{pins}Male"] = xlr(pins, True)
    SOCKETS[f"XLR{pins}Female"] = xlr(pins, False)
for contacts_count in (20, 38, 56, 90, 120):
    SOCKETS[f"EDAC{contacts_count}"] = edac(contacts_count)


# ---------------------------------------------------------------------------------------------
# Icons, viewBox 0 0 32 32.

def stroke_path(d, colour, sw=3):
    return path(d, None, colour, sw)


def chevron(up, colour):
    return [stroke_path("M8 20 L16 12 L24 20" if up else "M8 12 L16 20 L24 12", colour)]


def close_x(colour):
    return [stroke_path("M9 9 L23 23 M23 9 L9 23", colour)]


def menu(colour):
    return [stroke_path("M7 9 H25 M7 16 H25 M7 23 H25", colour)]


# Block letters for the file badges, each in a 3.4 x 5 cell.
LETTERS = {
    "P": "M0 5 V0 H2 A1.3 1.3 0 0 1 2 2.6 H0",
    "D": "M0 0 H1.2 A2.2 2.5 0 0 1 1.2 5 H0 Z",
    "F": "M3 0 H0 V5 M0 2.4 H2.4",
    "N": "M0 5 V0 L3.2 5 V0",
    "G": "M3.2 1 A1.9 2.5 0 1 0 3.3 3.4 V2.7 H1.9",
    "X": "M0 0 L3.2 5 M3.2 0 L0 5",
    "L": "M0 0 V5 H3",
    "S": "M3 0.7 C2.3 -0.3 0.2 -0.1 0.2 1.3 C0.2 2.8 3.2 2.2 3.2 3.7 C3.2 5.2 0.8 5.3 0 4.3",
}


def badge_text(text, x, y):
    out = []
    for k, letter in enumerate(text):
        out.append(f'<g transform="translate({num(x + k * 4.6)},{num(y)})">'
                   + path(LETTERS[letter], None, WHITE, 1.15) + "</g>")
    return out


def file_icon(colour, text):
    return [path("M7 3 H20 L26 9 V29 H7 Z", WHITE, GLYPH, 1.6), path("M20 3 V9 H26", "#d0d0d0", GLYPH, 1.6),
            rect(3, 16, 20, 10, colour, None, rx=1.6)] + badge_text(text, 6.3, 18.5)


def page_icon(landscape):
    if landscape:
        return [path("M3 7 H24 L29 12 V26 H3 Z", WHITE, GLYPH, 1.6), path("M24 7 V12 H29", "#d0d0d0", GLYPH, 1.6)] + [
            line(7, y, 22 if y < 14 else 25, y, "#a0a0a0", 1.6) for y in (12, 16, 20)]
    return [path("M7 3 H20 L26 9 V29 H7 Z", WHITE, GLYPH, 1.6), path("M20 3 V9 H26", "#d0d0d0", GLYPH, 1.6)] + [
        line(11, y, 18 if y < 12 else 22, y, "#a0a0a0", 1.6) for y in (10, 15, 19, 23)]


ICONS = {
    "toolbar/about": [circle(16, 16, 13.5, ACCENT, None), circle(16, 9.5, 2.1, WHITE, None),
                      rect(14.2, 13.2, 3.6, 11, WHITE, None, rx=1.2)],
    "toolbar/cheveronDown": chevron(False, GLYPH_SOFT),
    "toolbar/cheveronDownWhite": chevron(False, WHITE),
    "toolbar/cheveronUp": chevron(True, GLYPH_SOFT),
    "toolbar/cheveronUpWhite": chevron(True, WHITE),
    "toolbar/closeX": close_x(GLYPH_SOFT),
    "toolbar/closeXWhite": close_x(WHITE),
    "toolbar/menu": menu(GLYPH_SOFT),
    "toolbar/menuWhite": menu(WHITE),
    "toolbar/duplicate": [rect(4, 4, 16, 19, "#d0d0d0", GLYPH, 1.6, rx=2), rect(12, 9, 16, 19, WHITE, GLYPH, 1.6, rx=2),
                          stroke_path("M20 14.5 V22.5 M16 18.5 H24", ACCENT, 2.2)],
    "toolbar/ethernetSocket": [rect(4, 4, 24, 24, "#e6e6e6", GLYPH, 1.6, rx=3.5),
                               polygon([(8, 9), (24, 9), (24, 21), (19.5, 21), (19.5, 24.5), (12.5, 24.5),
                                         (12.5, 21), (8, 21)], GLYPH, GLYPH, 1)]
                              + [line(10.5 + k * 1.57, 10.8, 10.5 + k * 1.57, 14, WHITE, 0.8, "butt") for k in range(8)],
    "toolbar/exit": [rect(5, 4, 14, 24, "#e6e6e6", GLYPH, 1.6, rx=1.5), circle(15.5, 16.5, 1.2, GLYPH, None),
                     stroke_path("M14 16 H28 M23.5 11.5 L28 16 L23.5 20.5", RED, 2.6)],
    "toolbar/filePDF": file_icon(RED, "PDF"),
    "toolbar/filePNG": file_icon(TEAL, "PNG"),
    "toolbar/fileXLS": file_icon(GREEN, "XLS"),
    "toolbar/openProject": [path("M3 7 A2 2 0 0 1 5 5 H11 L14 8 H25 A2 2 0 0 1 27 10 V25 H3 Z", AMBER_DARK, GLYPH, 1.4),
                            path("M3 25 L7 13 H30 L26 25 Z", AMBER, GLYPH, 1.4)],
    "toolbar/page": page_icon(False),
    "toolbar/pageLandscape": page_icon(True),
    "toolbar/print": [rect(9, 3, 14, 9, WHITE, GLYPH, 1.6, rx=1), rect(3, 11, 26, 12, "#5a5a5a", GLYPH, 1.6, rx=2.5),
                      circle(25, 15, 1.3, "#7ccf6a", None), rect(9, 18, 14, 11, WHITE, GLYPH, 1.6, rx=1),
                      line(12, 22, 20, 22, "#a0a0a0", 1.4), line(12, 25.5, 18, 25.5, "#a0a0a0", 1.4)],
    "toolbar/rename": [rect(2.5, 9, 21, 13, WHITE, GLYPH, 1.6, rx=2), line(7, 13, 7, 18, GLYPH, 1.6),
                       polygon([(17, 24), (27, 14), (30, 17), (20, 27)], AMBER, GLYPH, 1.3),
                       polygon([(17, 24), (20, 27), (15.5, 28.5)], GLYPH, GLYPH, 1)],
    "toolbar/settingsFaders": [line(x, 5, x, 27, GLYPH, 2) for x in (8, 16, 24)]
                              + [crect(x, y, 7, 5, ACCENT, GLYPH, 1.3, rx=1.5) for x, y in ((8, 20), (16, 10), (24, 16))],
    "toolbar/templates": [rect(9, 3, 19, 17, "#bfbfbf", GLYPH, 1.4, rx=2), rect(6.5, 7, 19, 17, "#dedede", GLYPH, 1.4, rx=2),
                          rect(4, 11, 19, 17, WHITE, GLYPH, 1.6, rx=2), rect(4.8, 11.8, 17.4, 4, ACCENT, None, rx=1),
                          line(8, 20, 19, 20, "#a0a0a0", 1.6), line(8, 24, 15, 24, "#a0a0a0", 1.6)],
    "toolbar/splitButtonDown": [polygon([(8, 12), (24, 12), (16, 21)], "#e6e6e6", GLYPH, 1.5)],
    "general/checkmarkWhite": [stroke_path("M7 16.5 L13.5 23 L25 10", WHITE, 4)],
    "general/radioWhite": [circle(16, 16, 7, WHITE, None)],
    "general/rightArrowBlack": [polygon([(12, 8.5), (21.5, 16), (12, 23.5)], "#000000", "#000000", 1)],
}

# Natural sizes where the picture is used at a fixed size (style-sheet images, the print dialog page).
ICON_SIZES = {"toolbar/splitButtonDown": 16, "general/rightArrowBlack": 16, "general/checkmarkWhite": 12,
              "general/radioWhite": 12, "toolbar/page": 80, "toolbar/pageLandscape": 80}


# ---------------------------------------------------------------------------------------------
# The mark: a loom of three patch cables bent into a J, each ending in a plug.

def mark(x, y, s):
    """The product mark in a square tile of side 100, placed at (x, y) and scaled by s."""
    body = [rect(0, 0, 100, 100, ACCENT, None, rx=22)]
    cx, cy = 43, 58
    strands = ((10, 30, AMBER), (19, 20, "#bcd3ee"), (28, 10, WHITE))
    for r, top, colour in strands:
        ex, ey = polar(cx, cy, r, 165)
        d = f"M{cx + r} {top + 16} V{cy} A{r} {r} 0 0 1 {num(ex)} {num(ey)}"
        body.append(path(d, None, colour, 6.5))
    body.append(rect(cx + 5, 50, 28, 5.5, "#1d3f66", None, rx=2.75))
    for r, top, colour in strands:
        px = cx + r
        body += [rect(px - 4, top + 6, 8, 12, colour, None, rx=1.5), rect(px - 2.5, top, 5, 7, colour, None),
                 circle(px, top - 1, 2.5, colour, None), line(px - 2.5, top + 3, px + 2.5, top + 3, ACCENT, 1.2, "butt")]
    return f'<g transform="translate({num(x)},{num(y)}) scale({num(s)})">' + "".join(body) + "</g>"


# Monoline letters for the word mark as stroked paths: baseline 84, x-height 34, ascender 24; each
# entry is the letter's advance and its path from a left edge x.
TOP, BOTTOM, MIDDLE, BOWL = 54.5, 79.5, 67.0, 12.5


def bowl(x):
    return (f"M{num(x + BOWL)} {TOP} A{BOWL} {BOWL} 0 1 0 {num(x + BOWL)} {BOTTOM} "
            f"A{BOWL} {BOWL} 0 1 0 {num(x + BOWL)} {TOP}")


def open_bowl(x):
    sx, sy = polar(x + BOWL, MIDDLE, BOWL, -45)
    ex, ey = polar(x + BOWL, MIDDLE, BOWL, 45)
    return f"M{num(sx)} {num(sy)} A{BOWL} {BOWL} 0 1 0 {num(ex)} {num(ey)}"


GLYPHS = {
    "J": (18, lambda x: f"M{num(x + 18)} 28.5 V{num(BOTTOM - 4.5)} A9 9 0 0 1 {num(x)} {num(BOTTOM - 4.5)}"),
    "a": (25, lambda x: bowl(x) + f" M{num(x + 2 * BOWL)} {TOP} V{BOTTOM}"),
    "c": (23, open_bowl),
    "k": (17, lambda x: f"M{num(x)} 28.5 V{BOTTOM} M{num(x + 17)} {TOP} L{num(x + 1)} 70 "
                        f"M{num(x + 7)} 64.5 L{num(x + 17)} {BOTTOM}"),
    "l": (0, lambda x: f"M{num(x)} 28.5 V{BOTTOM}"),
    "o": (25, bowl),
    "m": (30, lambda x: f"M{num(x)} {TOP} V{BOTTOM} M{num(x)} 62 A7.5 7.5 0 0 1 {num(x + 15)} 62 V{BOTTOM} "
                        f"M{num(x + 15)} 62 A7.5 7.5 0 0 1 {num(x + 30)} 62 V{BOTTOM}"),
}
LETTER_GAP = 14
WORD = "Jackloom"


def word_width():
    return sum(GLYPHS[letter][0] for letter in WORD) + LETTER_GAP * (len(WORD) - 1)


def wordmark(x, y, s):
    out, left = [], 0.0
    for index, letter in enumerate(WORD):
        advance, draw = GLYPHS[letter]
        out.append(path(draw(left), None, "#f4f4f4" if index < 4 else "#9cc0ea", 9))
        left += advance + LETTER_GAP
    return f'<g transform="translate({num(x)},{num(y)}) scale({num(s)})">' + "".join(out) + "</g>"


def logo():
    scale = min(1.0, 258 / (word_width() + 9))
    return svg([mark(10, 12, 1.0), wordmark(129, 62 - 54 * scale, scale)], width=395, height=124, view="0 0 395 124")


def desktop_icon():
    """The mark of the logo alone, square, for menus and file managers (installed, not compiled in)."""
    return svg([mark(0, 0, 1.0)], size=100)


def application_icon():
    body = [path("M10 3 H40 L54 17 V61 H10 Z", WHITE, "#4a4a4a", 2),
            path("M40 3 V17 H54", "#d0d0d0", "#4a4a4a", 2), mark(15, 25, 0.34)]
    return svg(body, size=64)


def write(relative, text):
    full = os.path.join(HERE, relative)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)


def qrc(prefix, entries):
    lines = [f'        <file alias="{alias}">{file}</file>' for alias, file in sorted(entries)]
    return ("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n"
            f"    <qresource prefix=\"{prefix}\">\n" + "\n".join(lines) + "\n    </qresource>\n</RCC>\n")


def main():
    for name, body in SOCKETS.items():
        write(f"sockets/{name}.svg", svg(body))
    write("sockets.qrc", qrc("/patchbay/sockets", [(n, f"sockets/{n}.svg") for n in SOCKETS]))

    for name, body in ICONS.items():
        size = ICON_SIZES.get(name, 32)
        write(f"icons/{name}.svg", svg(body, width=size, height=size, view="0 0 32 32"))
    write("icons/application/JackloomDocument64x64.svg", application_icon())
    icon_names = list(ICONS) + ["application/JackloomDocument64x64"]
    write("icons.qrc", qrc("/icons", [(n, f"icons/{n}.svg") for n in icon_names]))

    write("images/logoJackloom.svg", logo())
    write("desktop/jackloom-viewer.svg", desktop_icon())
    write("images.qrc", qrc("/images", [("logoJackloom", "images/logoJackloom.svg")]))


if __name__ == "__main__":
    main()
