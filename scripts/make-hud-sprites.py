#!/usr/bin/env python3
"""Draws the interface's small pictures (dots, markers, theme and soldier icons) as PNG files
under content/sprites/. Plain shapes, anti-aliased by supersampling; run again after a change."""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites")
SS = 4  # samples per pixel along each axis


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(path, size, shapes):
    """shapes: list of (inside(x, y) -> bool over [0,1]^2 with y down, (r, g, b, a)); later on top."""
    px = []
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    u, v = (x + (sx + 0.5) / SS) / size, (y + (sy + 0.5) / SS) / size
                    col = (0, 0, 0, 0)
                    for inside, c in shapes:
                        if inside(u, v):
                            col = c
                    a = col[3] / 255.0
                    acc[0] += col[0] * a; acc[1] += col[1] * a; acc[2] += col[2] * a; acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            if alpha > 0:
                px += [round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha * 255)]
            else:
                px += [0, 0, 0, 0]
    write_png(os.path.join(ROOT, path), size, px)


def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda u, v: r0 * r0 <= (u - cx) ** 2 + (v - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def poly(points):
    def inside(u, v):
        n, hit = len(points), False
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > v) != (y1 > v) and u < (x1 - x0) * (v - y0) / (y1 - y0) + x0:
                hit = not hit
        return hit
    return inside


WHITE = (255, 255, 255, 255)
DARK = (30, 36, 48, 255)


def soldier_shapes(body, mark=None):
    """A round badge with a soldier's head and shoulders; mark adds the type's sign."""
    shapes = [(circle(0.5, 0.5, 0.48), DARK), (circle(0.5, 0.5, 0.42), body),
              (circle(0.5, 0.36, 0.13), (240, 210, 180, 255)),
              (poly([(0.25, 0.82), (0.32, 0.56), (0.68, 0.56), (0.75, 0.82)]), WHITE)]
    if mark == "jump":
        shapes.append((poly([(0.5, 0.05), (0.66, 0.2), (0.34, 0.2)]), WHITE))
    elif mark == "fly":
        shapes += [(poly([(0.08, 0.5), (0.3, 0.6), (0.3, 0.7)]), WHITE), (poly([(0.92, 0.5), (0.7, 0.6), (0.7, 0.7)]), WHITE)]
    elif mark == "general":
        shapes.append((poly([(0.32, 0.22), (0.36, 0.1), (0.44, 0.18), (0.5, 0.06), (0.56, 0.18), (0.64, 0.1), (0.68, 0.22)]),
                       (255, 210, 60, 255)))
    return shapes


def star(r0, r1):
    points = []
    for i in range(10):
        a, r = math.pi * i / 5 - math.pi / 2, r1 if i % 2 == 0 else r0
        points.append((0.5 + r * math.cos(a), 0.53 + r * math.sin(a)))
    return poly(points)


def rounded(x0, y0, x1, y1, r):
    def inside(u, v):
        cx, cy = min(max(u, x0 + r), x1 - r), min(max(v, y0 + r), y1 - r)
        return x0 <= u <= x1 and y0 <= v <= y1 and (u - cx) ** 2 + (v - cy) ** 2 <= r * r
    return inside


def ui_pack():
    """The default interface skin: switch and button faces (white, tinted by the image colour; the
    down faces darker) and the two frames of the tapping-finger hint."""
    grey = (200, 204, 212, 255)
    for state, face in (("Up", WHITE), ("Down", grey)):
        render("ui/button%s.png" % state, 64, [(rounded(0.02, 0.08, 0.98, 0.92, 0.2), face)])
        render("ui/switchOn%s.png" % state, 64, [(rounded(0.02, 0.08, 0.98, 0.92, 0.2), face),
                                                 (circle(0.86, 0.5, 0.08), DARK)])
        render("ui/switchOff%s.png" % state, 64, [(rounded(0.02, 0.08, 0.98, 0.92, 0.2), face),
                                                  (ring(0.86, 0.5, 0.05, 0.08), DARK)])
    finger = [(rounded(0.4, 0.3, 0.6, 0.9, 0.1), WHITE), (rounded(0.3, 0.55, 0.75, 0.98, 0.12), WHITE)]
    render("ui/tapUp.png", 96, [(ring(0.5, 0.22, 0.14, 0.18), (255, 255, 255, 0))] + finger)
    render("ui/tapDown.png", 96, [(ring(0.5, 0.3, 0.14, 0.2), (255, 220, 90, 255))] +
           [(lambda u, v, f=f: f(u, v - 0.08), c) for f, c in finger])


def gallery_looks():
    """The gallery's shine (rays from the centre, fading out) and its category backdrops (tiles)."""
    def rays(count, width):
        def inside(u, v):
            dx, dy = u - 0.5, v - 0.5
            r = math.hypot(dx, dy)
            if r > 0.5 or r < 0.04:
                return False
            a = (math.atan2(dy, dx) / (2 * math.pi) * count) % 1.0
            return abs(a - 0.5) < width * (0.6 + r)
        return inside
    render("meta/shine.png", 128, [(circle(0.5, 0.5, 0.5), (255, 255, 255, 40)), (circle(0.5, 0.5, 0.32), (255, 255, 255, 70)),
                                   (rays(12, 0.28), (255, 250, 220, 150)), (circle(0.5, 0.5, 0.16), (255, 255, 255, 120))])
    # The backdrops stretch over the panel (about 1 : 1.8), so each holds 4 x 7 motifs drawn
    # squeezed to come out even once stretched.
    def cells(motif):
        return lambda u, v: motif((u * 4) % 1.0, (v * 7) % 1.0)
    chevron = poly([(0.1, 0.55), (0.5, 0.2), (0.9, 0.55), (0.9, 0.8), (0.5, 0.45), (0.1, 0.8)])
    render("meta/backSoldiers.png", 256, [(rect(0, 0, 1, 1), (28, 44, 70, 255)), (cells(chevron), (52, 86, 136, 255))])
    render("meta/backElite.png", 256, [(rect(0, 0, 1, 1), (48, 26, 70, 255)), (cells(star(0.12, 0.3)), (150, 104, 46, 255))])


def main():
    gallery_looks()
    ui_pack()
    render("hud/starOn.png", 96, [(star(0.2, 0.47), DARK), (star(0.16, 0.4), (255, 205, 60, 255))])
    render("hud/starOff.png", 96, [(star(0.2, 0.47), DARK), (star(0.16, 0.4), (110, 118, 135, 255))])
    render("hud/dot.png", 48, [(circle(0.5, 0.5, 0.46), WHITE)])
    render("hud/dotRing.png", 48, [(ring(0.5, 0.5, 0.3, 0.46), WHITE)])
    render("hud/dotCurrent.png", 48, [(ring(0.5, 0.5, 0.36, 0.48), WHITE), (circle(0.5, 0.5, 0.26), WHITE)])
    render("hud/hard.png", 64, [(poly([(0.5, 0.06), (0.95, 0.9), (0.05, 0.9)]), (230, 60, 50, 255)),
                                (rect(0.45, 0.34, 0.55, 0.66), WHITE), (circle(0.5, 0.77, 0.06), WHITE)])
    render("hud/swipe.png", 96, [(poly([(0.5, 0.04), (0.88, 0.44), (0.64, 0.44), (0.64, 0.96), (0.36, 0.96),
                                        (0.36, 0.44), (0.12, 0.44)]), WHITE)])
    render("themes/meadow.png", 64, [(circle(0.5, 0.5, 0.48), DARK), (circle(0.5, 0.5, 0.42), (110, 190, 90, 255)),
                                     (poly([(0.5, 0.16), (0.78, 0.66), (0.22, 0.66)]), (40, 110, 50, 255)),
                                     (rect(0.45, 0.66, 0.55, 0.82), (110, 70, 40, 255))])
    render("themes/desert.png", 64, [(circle(0.5, 0.5, 0.48), DARK), (circle(0.5, 0.5, 0.42), (240, 190, 100, 255)),
                                     (circle(0.5, 0.42, 0.16), (255, 240, 150, 255)),
                                     (poly([(0.12, 0.8), (0.42, 0.6), (0.62, 0.74), (0.88, 0.8)]), (190, 120, 60, 255))])
    flake = [(rect(0.47, 0.16, 0.53, 0.84), WHITE)]
    for a in (60, 120):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        flake.append((lambda u, v, c=c, s=s: abs((u - 0.5) * s - (v - 0.5) * c) <= 0.03 and
                      abs((u - 0.5) * c + (v - 0.5) * s) <= 0.34, WHITE))
    render("themes/snow.png", 64, [(circle(0.5, 0.5, 0.48), DARK), (circle(0.5, 0.5, 0.42), (120, 170, 230, 255))] + flake)
    blue, red = (60, 110, 230, 255), (220, 60, 60, 255)
    for name, body, mark in (("soldier", blue, None), ("jumper", blue, "jump"), ("flyer", blue, "fly"),
                             ("general", red, "general")):
        render("icons/%s.png" % name, 64, soldier_shapes(body, mark))
        render("icons/%sBar.png" % name, 128, soldier_shapes(body, mark))
    turret = [(circle(0.5, 0.5, 0.48), DARK), (circle(0.5, 0.5, 0.42), (150, 150, 160, 255)),
              (rect(0.3, 0.5, 0.7, 0.8), (90, 90, 100, 255)), (circle(0.5, 0.45, 0.17), (200, 60, 60, 255)),
              (rect(0.46, 0.12, 0.54, 0.4), (60, 60, 70, 255))]
    render("icons/turret.png", 64, turret)
    render("icons/turretBar.png", 128, turret)


if __name__ == "__main__":
    sys.exit(main())
