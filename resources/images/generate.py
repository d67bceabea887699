#!/usr/bin/env python3
"""Draws the program's own button strips, splash pictures and icons as PNG files.

Run once after changing a picture; the PNG files beside this script are committed and embedded
into the program at build time. Standard library only: shapes are sampled 4x4 per pixel.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # samples per pixel side


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, rgba, cover):
        if not (0 <= x < self.w and 0 <= y < self.h) or cover <= 0:
            return
        r, g, b, a = rgba
        sa = a / 255.0 * cover
        d = self.px[y * self.w + x]
        da = d[3] / 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return
        for i, c in enumerate((r, g, b)):
            d[i] = round((c * sa + d[i] * da * (1 - sa)) / oa)
        d[3] = round(oa * 255)

    def shape(self, inside, rgba, box=None):
        """Fills the region where inside(x, y) holds (float pixel coordinates)."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                n = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            n += 1
                if n:
                    col = rgba(x, y) if callable(rgba) else rgba
                    self.blend(x, y, col, n / (SS * SS))

    def rect(self, x0, y0, x1, y1, rgba, radius=0):
        self.shape(lambda x, y: in_round(x, y, x0, y0, x1, y1, radius), rgba, (x0, y0, x1, y1))

    def frame(self, x0, y0, x1, y1, width, rgba, radius=0):
        def inside(x, y):
            return in_round(x, y, x0, y0, x1, y1, radius) and not in_round(
                x, y, x0 + width, y0 + width, x1 - width, y1 - width, max(0, radius - width))
        self.shape(inside, rgba, (x0, y0, x1, y1))

    def circle(self, cx, cy, r, rgba):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgba, (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r, width, rgba):
        self.shape(lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgba,
                   (cx - r, cy - r, cx + r, cy + r))

    def polygon(self, pts, rgba):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.shape(lambda x, y: in_polygon(x, y, pts), rgba, (min(xs), min(ys), max(xs), max(ys)))

    def line(self, ax, ay, bx, by, width, rgba):
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            px, py = ax + t * dx, ay + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
        pad = width
        self.shape(inside, rgba, (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad))

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                r, g, b, a = other.px[y * other.w + x]
                if a:
                    self.blend(ox + x, oy + y, (r, g, b, 255), a / 255.0)

    def write(self, name, folder=HERE):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw.extend(bytes(self.px[y * self.w + x]))

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png)


def in_round(x, y, x0, y0, x1, y1, radius):
    if not (x0 <= x < x1 and y0 <= y < y1):
        return False
    if radius <= 0:
        return True
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def vgrad(y0, y1, top, bottom):
    def color(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(1, y1 - y0)))
        return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
    return color


INK = (52, 64, 84, 255)
PAPER = (255, 255, 255, 255)
BLUE = (46, 117, 204, 255)
GREEN = (58, 160, 90, 255)
ORANGE = (236, 146, 40, 255)
RED = (214, 62, 62, 255)
YELLOW = (244, 200, 60, 255)


def document(c, ox, oy, w=22, h=28, fold=7):
    pts = [(ox, oy), (ox + w - fold, oy), (ox + w, oy + fold), (ox + w, oy + h), (ox, oy + h)]
    c.polygon(pts, INK)
    inner = [(ox + 1.5, oy + 1.5), (ox + w - fold - 0.6, oy + 1.5), (ox + w - 1.5, oy + fold + 0.6),
             (ox + w - 1.5, oy + h - 1.5), (ox + 1.5, oy + h - 1.5)]
    c.polygon(inner, PAPER)
    c.polygon([(ox + w - fold, oy), (ox + w, oy + fold), (ox + w - fold, oy + fold)], INK)


def text_lines(c, ox, oy, count, width, color=(150, 162, 180, 255)):
    for i in range(count):
        c.rect(ox, oy + i * 4, ox + width - (i % 2) * 4, oy + i * 4 + 2, color)


def icon_new(c, x):
    document(c, x + 9, x * 0 + 7)
    text_lines(c, x + 13, 16, 3, 12)
    c.circle(x + 29, 29, 7.5, GREEN)
    c.rect(x + 25, 28, x + 33, 30, PAPER)
    c.rect(x + 28, 25, x + 30, 33, PAPER)


def icon_open(c, x):
    c.rect(x + 6, 11, x + 19, 17, (214, 160, 40, 255), 2)
    c.rect(x + 6, 14, x + 35, 33, (214, 160, 40, 255), 2)
    document(c, x + 11, 8, 20, 18, 5)
    c.polygon([(x + 9, 19), (x + 38, 19), (x + 34, 33), (x + 5, 33)], YELLOW)


def icon_save(c, x):
    c.rect(x + 7, 7, x + 35, 35, BLUE, 3)
    c.rect(x + 12, 7, x + 30, 17, (222, 232, 246, 255))
    c.rect(x + 24, 9, x + 28, 15, BLUE)
    c.rect(x + 11, 22, x + 31, 35, PAPER, 1)
    text_lines(c, x + 14, 26, 2, 14)


def icon_properties(c, x):
    document(c, x + 8, 6, 24, 30)
    for i in range(4):
        y = 14 + i * 5
        c.rect(x + 12, y, x + 15, y + 3, GREEN if i < 3 else (190, 198, 210, 255))
        c.rect(x + 17, y + 0.5, x + 28, y + 2.5, (150, 162, 180, 255))


def icon_text_styles(c, x):
    c.polygon([(x + 8, 32), (x + 17, 8), (x + 21, 8), (x + 30, 32), (x + 26, 32), (x + 19, 13), (x + 12, 32)], INK)
    c.rect(x + 13, 23, x + 25, 26, INK)
    c.rect(x + 27, 18, x + 36, 20, BLUE)
    c.rect(x + 29, 24, x + 36, 26, BLUE)
    c.rect(x + 31, 30, x + 36, 32, BLUE)


def icon_gre_styles(c, x):
    c.rect(x + 5, 12, x + 37, 30, vgrad(12, 30, (120, 180, 240, 255), (30, 90, 180, 255)), 6)
    c.frame(x + 5, 12, x + 37, 30, 1.2, (20, 60, 130, 255), 6)
    c.rect(x + 11, 19.5, x + 31, 22.5, PAPER, 1.5)


def icon_colors(c, x):
    c.circle(x + 16, 16, 9, (230, 70, 70, 220))
    c.circle(x + 26, 16, 9, (70, 170, 80, 220))
    c.circle(x + 21, 25, 9, (60, 110, 220, 220))


def icon_resources(c, x):
    c.rect(x + 6, 9, x + 36, 33, INK, 2)
    c.rect(x + 8, 11, x + 34, 31, (206, 230, 250, 255))
    c.circle(x + 28, 17, 3, YELLOW)
    c.polygon([(x + 8, 31), (x + 17, 19), (x + 24, 27), (x + 28, 23), (x + 34, 31)], GREEN)


def icon_groups(c, x):
    for i, col in enumerate(((150, 170, 200, 255), (110, 140, 190, 255), BLUE)):
        ox, oy = x + 7 + i * 5, 7 + i * 5
        c.rect(ox, oy, ox + 20, oy + 22, col, 2)
        c.rect(ox + 1.5, oy + 1.5, ox + 18.5, oy + 20.5, PAPER, 1)
    text_lines(c, x + 21, 21, 3, 11)


def icon_upload(c, x):
    c.circle(x + 21, 23, 13, (60, 140, 210, 255))
    c.ring(x + 21, 23, 13, 1.2, (30, 80, 150, 255))
    c.line(x + 8, 23, x + 34, 23, 1.2, (200, 225, 250, 255))
    c.rect(x + 20.4, 10, x + 21.6, 36, (200, 225, 250, 255))
    c.polygon([(x + 21, 3), (x + 31, 13), (x + 25, 13), (x + 25, 21), (x + 17, 21), (x + 17, 13), (x + 11, 13)], ORANGE)


def main_toolbar():
    c = Canvas(588, 42)
    for i, draw in enumerate((icon_new, icon_open, icon_save, icon_properties, icon_text_styles, icon_gre_styles,
                              icon_colors, icon_resources, icon_groups, icon_upload)):
        draw(c, i * 42)
    hx, px = 12 * 42, 13 * 42
    c.rect(hx + 1, 1, hx + 41, 41, (198, 222, 250, 200), 5)
    c.frame(hx + 1, 1, hx + 41, 41, 1, (120, 170, 230, 255), 5)
    c.rect(px + 1, 1, px + 41, 41, (150, 190, 235, 220), 5)
    c.frame(px + 1, 1, px + 41, 41, 1, (70, 120, 190, 255), 5)
    c.write("BTNS_MAIN_TOOLBAR")
    sep = Canvas(24, 42)
    sep.rect(2, 5, 3, 37, (162, 162, 162, 255))
    sep.rect(3, 5, 4, 37, (255, 255, 255, 200))
    sep.write("BTNS_MAIN_TOOLBAR_SEP")


def arrow(c, x, direction):
    """A left (-1) or right (+1) arrow in a 29 × 30 cell."""
    cx = x + 14.5
    tip, back = cx + 8 * direction, cx - 2 * direction
    c.polygon([(tip, 15), (back, 7), (back, 12), (cx - 8 * direction, 12), (cx - 8 * direction, 18), (back, 18),
               (back, 23)], BLUE)


def home(c, x):
    c.polygon([(x + 14.5, 6), (x + 25, 15), (x + 4, 15)], RED)
    c.rect(x + 7, 14, x + 22, 24, (214, 160, 40, 255))
    c.rect(x + 12.5, 17, x + 16.5, 24, PAPER)


def magnifier(c, x):
    c.ring(x + 12.5, 13, 6.5, 2.2, INK)
    c.line(x + 17.5, 18, x + 23, 23.5, 3, INK)


def plus_badge(c, cx, cy):
    c.circle(cx, cy, 5, GREEN)
    c.rect(cx - 3, cy - 0.8, cx + 3, cy + 0.8, PAPER)
    c.rect(cx - 0.8, cy - 3, cx + 0.8, cy + 3, PAPER)


def small_page(c, x):
    document(c, x + 6, 5, 16, 20, 5)
    text_lines(c, x + 9, 12, 3, 9)


def small_layout(c, x):
    c.rect(x + 5, 5, x + 23, 25, INK, 1)
    c.rect(x + 6, 6, x + 22, 24, PAPER)
    c.rect(x + 6, 6, x + 22, 10, BLUE)
    c.rect(x + 6, 11, x + 10, 24, (190, 206, 228, 255))
    text_lines(c, x + 12, 13, 3, 8)


def gear_badge(c, cx, cy):
    for i in range(8):
        a = i * math.pi / 4
        c.line(cx, cy, cx + 5 * math.cos(a), cy + 5 * math.sin(a), 2.2, INK)
    c.circle(cx, cy, 3.6, INK)
    c.circle(cx, cy, 1.6, PAPER)


def small_add_document(c, x):
    small_page(c, x)
    plus_badge(c, x + 21, 22)


def small_document_properties(c, x):
    small_page(c, x)
    gear_badge(c, x + 21, 22)


def small_delete(c, x):
    c.line(x + 8, 8, x + 21, 22, 3.2, RED)
    c.line(x + 21, 8, x + 8, 22, 3.2, RED)


def small_add_layout(c, x):
    small_layout(c, x)
    plus_badge(c, x + 21, 22)


def small_layout_properties(c, x):
    small_layout(c, x)
    gear_badge(c, x + 21, 22)


def small_toolbar():
    """The small toolbars' strip of 29 × 30 cells; cells 33 and 34 are the hover and pressed frames.
    Cells 0-4 serve the workspace (add document, document properties, delete, add layout, layout
    properties), 5-7 and 29 the help window."""
    cw, ch = 29, 30
    c = Canvas(35 * cw, ch)
    for i, draw in enumerate((small_add_document, small_document_properties, small_delete, small_add_layout,
                              small_layout_properties)):
        draw(c, i * cw)
    arrow(c, 5 * cw, -1)
    arrow(c, 6 * cw, 1)
    home(c, 7 * cw)
    magnifier(c, 29 * cw)
    hx, px = 33 * cw, 34 * cw
    c.rect(hx + 1, 1, hx + cw - 1, ch - 1, (198, 222, 250, 200), 4)
    c.frame(hx + 1, 1, hx + cw - 1, ch - 1, 1, (120, 170, 230, 255), 4)
    c.rect(px + 1, 1, px + cw - 1, ch - 1, (150, 190, 235, 220), 4)
    c.frame(px + 1, 1, px + cw - 1, ch - 1, 1, (70, 120, 190, 255), 4)
    c.write("BTNS_SMALL_TOOLBAR")
    sep = Canvas(6, ch)
    sep.rect(2, 4, 3, ch - 4, (162, 162, 162, 255))
    sep.rect(3, 4, 4, ch - 4, (255, 255, 255, 200))
    sep.write("BTNS_SMALL_TOOLBAR_SEP")


def tree_icon(c, x, kind):
    """An 18 × 16 icon of the content tree: the project root, a page, the start page, dimmed when
    the page is switched off."""
    dim = kind in ("disabled", "disabled_start")
    ink = (150, 156, 166, 255) if dim else INK
    if kind == "root":
        c.rect(x + 2, 3, x + 9, 6, (214, 160, 40, 255), 1)
        c.rect(x + 2, 5, x + 16, 14, (236, 186, 70, 255), 1)
        return
    pts = [(x + 4, 1), (x + 11, 1), (x + 15, 5), (x + 15, 15), (x + 4, 15)]
    c.polygon(pts, ink)
    c.polygon([(x + 5, 2), (x + 10.5, 2), (x + 14, 5.5), (x + 14, 14), (x + 5, 14)], PAPER)
    for i in range(3):
        c.rect(x + 6.5, 6.5 + i * 2.5, x + 12.5 - (i % 2) * 2, 7.5 + i * 2.5, (170, 178, 192, 255) if dim else
               (120, 134, 156, 255))
    if kind in ("start", "disabled_start"):
        c.polygon([(x + 4.5, 8), (x + 9, 12.5), (x + 0, 12.5)], (200, 90, 70, 255) if not dim else (200, 160, 150, 255))
        c.rect(x + 1.5, 12, x + 7.5, 16, (214, 160, 40, 255) if not dim else (220, 200, 160, 255))


def tree_icons():
    """The content tree's strip of 32 icons of 18 × 16: 0 root and other nodes, 1 page, 9 start
    page, 17 disabled page, 25 disabled start page."""
    c = Canvas(32 * 18, 16)
    for index, kind in ((0, "root"), (1, "page"), (9, "start"), (17, "disabled"), (25, "disabled_start")):
        tree_icon(c, index * 18, kind)
    c.write("TREE_CONTENT_ICONS")


def layout_list_icons():
    """The layout list's three 18 × 16 images: 0 the default layout, 1 any other."""
    c = Canvas(3 * 18, 16)
    for i in range(2):
        x = i * 18
        c.rect(x + 2, 1, x + 16, 15, INK, 1)
        c.rect(x + 3, 2, x + 15, 14, PAPER)
        c.rect(x + 3, 2, x + 15, 5, BLUE if i == 0 else (120, 150, 190, 255))
        c.rect(x + 3, 6, x + 6, 14, (190, 206, 228, 255))
        text_lines(c, x + 8, 7, 3, 6)
    c.circle(13.5, 11.5, 3.6, YELLOW)
    c.ring(13.5, 11.5, 3.6, 1, (180, 130, 20, 255))
    c.write("LAYOUT_LIST_ICONS")


def workspace_tab():
    """The workspace's tab in three looks of 78 × 20 (normal, selected, hot); the tab writes its
    own caption over it."""
    cw, ch = 78, 20
    c = Canvas(3 * cw, ch)
    looks = (((232, 232, 232, 255), (214, 214, 214, 255)), ((255, 255, 255, 255), (250, 250, 250, 255)),
             ((242, 247, 255, 255), (222, 234, 252, 255)))
    for i, (top, bottom) in enumerate(looks):
        x = i * cw
        c.polygon([(x + 1, 0), (x + cw - 1, 0), (x + cw - 6, ch - 1), (x + 6, ch - 1)], (150, 150, 150, 255))
        c.polygon([(x + 2.2, 0), (x + cw - 2.2, 0), (x + cw - 6.8, ch - 2), (x + 6.8, ch - 2)],
                  vgrad(0, ch, top, bottom))
        if i == 1:
            c.rect(x + 2.2, 0, x + cw - 2.2, 1, PAPER)
    c.write("WORKSPACE_TAB")


def drag_cursor(name, badge):
    """A 32 × 32 pointer for dragging documents in the content tree; the hot spot is the tip."""
    c = Canvas(32, 32)
    arrow = [(1, 1), (1, 17), (5, 13), (8, 20), (10.5, 19), (7.5, 12.5), (13, 12.5)]
    c.polygon(arrow, (0, 0, 0, 255))
    c.polygon([(2.2, 3.6), (2.2, 14.2), (5.3, 11.2), (8.5, 18.3), (9.2, 18), (6.1, 11.4), (10.2, 11.4)], PAPER)
    if badge == "none":
        c.ring(21, 21, 8, 2.4, RED)
        c.line(15.5, 26.5, 26.5, 15.5, 2.4, RED)
    else:
        c.rect(14, 16, 27, 26, (0, 0, 0, 255), 1)
        c.rect(15, 17, 26, 25, PAPER)
        if badge == "copy":
            c.rect(21, 22, 31, 32, (0, 0, 0, 255))
            c.rect(22, 26.2, 30, 27.8, PAPER)
            c.rect(25.2, 23, 26.8, 31, PAPER)
    c.write(name)


def small_button(name, draw):
    cw, ch = 24, 22
    c = Canvas(cw * 4, ch)
    c.rect(cw + 1, 1, 2 * cw - 1, ch - 1, (198, 222, 250, 220), 3)
    c.frame(cw + 1, 1, 2 * cw - 1, ch - 1, 1, (120, 170, 230, 255), 3)
    c.rect(2 * cw + 1, 1, 3 * cw - 1, ch - 1, (150, 190, 235, 230), 3)
    c.frame(2 * cw + 1, 1, 3 * cw - 1, ch - 1, 1, (70, 120, 190, 255), 3)
    for i in range(4):
        draw(c, i * cw)
    c.write(name)


def small_save(c, x):
    c.rect(x + 5, 3, x + 19, 17, BLUE, 2)
    c.rect(x + 8, 3, x + 16, 8, (222, 232, 246, 255))
    c.rect(x + 7, 11, x + 17, 17, PAPER)


def small_cancel(c, x):
    c.line(x + 7, 5, x + 17, 15, 2.6, RED)
    c.line(x + 17, 5, x + 7, 15, 2.6, RED)


def small_docedit(c, x):
    document(c, x + 5, 2, 12, 16, 4)
    c.line(x + 10, 15, x + 19, 6, 2.4, ORANGE)


def small_layoutedit(c, x):
    c.rect(x + 4, 3, x + 18, 17, INK, 1)
    c.rect(x + 5, 4, x + 17, 16, PAPER)
    c.rect(x + 5, 4, x + 17, 7, BLUE)
    c.rect(x + 5, 7, x + 8, 16, (190, 205, 225, 255))
    c.line(x + 11, 15, x + 20, 6, 2.4, ORANGE)


def small_arrowdown(c, x):
    c.polygon([(x + 7, 8), (x + 17, 8), (x + 12, 14)], INK)


# 5 x 7 capitals for the picture's words.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    " ": ["00000"] * 7,
}


def words(c, text, cx, y, scale, rgba):
    width = len(text) * 6 * scale - scale
    x = cx - width / 2
    for ch in text:
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    c.rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, rgba)
        x += 6 * scale


def splash(name, w, h, soft_edge):
    c = Canvas(w, h, (0, 0, 0, 0) if soft_edge else (255, 255, 255, 255))
    m = 10 if soft_edge else 0
    if soft_edge:
        for i in range(m, 0, -1):  # a soft shadow that blends with the desktop
            c.rect(m - i + 4, m - i + 6, w - m + i - 2, h - m + i, (0, 0, 0, 10), 18 + i)
    card = vgrad(m, h - m, (250, 252, 255, 255), (214, 228, 246, 255))
    c.rect(m, m, w - m, h - m, card, 16 if soft_edge else 0)
    top = h * 0.42
    c.rect(m, m, w - m, top, vgrad(m, top, (58, 126, 214, 255), (28, 78, 160, 255)), 16 if soft_edge else 0)
    c.rect(m, top - 20, w - m, top, (28, 78, 160, 255))
    # Three stacked pages: the site being built.
    cx = w / 2
    for i, col in enumerate(((170, 200, 240, 255), (210, 226, 248, 255), PAPER)):
        ox, oy = cx - 60 + i * 12, top + 26 + i * 10
        c.rect(ox, oy, ox + 96, oy + 74, (0, 0, 0, 40), 6)
        c.rect(ox - 1, oy - 2, ox + 95, oy + 72, col, 6)
    ox, oy = cx - 36, top + 46
    c.rect(ox + 4, oy + 4, ox + 88, oy + 14, BLUE, 2)
    text_lines(c, ox + 4, oy + 22, 4, 56)
    c.rect(ox + 64, oy + 22, ox + 88, oy + 40, GREEN, 2)
    words(c, "TARNWICK", cx, m + 50, 7, PAPER)
    words(c, "WEBSITE BUILDER", cx, m + 120, 3, (214, 230, 250, 255))
    words(c, "CORVANE", cx, h - m - 40, 3, (90, 110, 140, 255))
    if not soft_edge:
        c.frame(0, 0, w, h, 1, (120, 130, 150, 255))
    c.write(name)


def app_icon(name, size):
    c = Canvas(size, size)
    s = size / 32.0
    c.rect(1 * s, 1 * s, 31 * s, 31 * s, vgrad(0, size, (70, 140, 226, 255), (26, 76, 160, 255)), 6 * s)
    c.rect(9 * s, 7 * s, 23 * s, 25 * s, PAPER, 1.5 * s)
    c.rect(11 * s, 10 * s, 21 * s, 13 * s, BLUE)
    for i in range(3):
        c.rect(11 * s, (16 + i * 3) * s, (21 - i * 2) * s, (17.5 + i * 3) * s, (150, 162, 180, 255))
    c.write(name)


def content_icon(name, size):
    """The document icons every project starts with; they are copied into each site's res/default/."""
    c = Canvas(size, size)
    s = size / 32.0
    document(c, 5 * s, 2 * s, 22 * s, 28 * s, 7 * s)
    c.rect(9 * s, 12 * s, 23 * s, 15 * s, BLUE)
    for i in range(3):
        c.rect(9 * s, (18 + i * 3.5) * s, (23 - (i % 2) * 5) * s, (19.6 + i * 3.5) * s, (150, 162, 180, 255))
    c.write(name, os.path.join(HERE, "..", "..", "system"))


if __name__ == "__main__":
    main_toolbar()
    small_toolbar()
    tree_icons()
    layout_list_icons()
    workspace_tab()
    drag_cursor("CURSOR_DRAG_MOVE", "move")
    drag_cursor("CURSOR_DRAG_COPY", "copy")
    drag_cursor("CURSOR_DRAG_NONE", "none")
    small_button("BTN_SMALL_SAVE", small_save)
    small_button("BTN_SMALL_CANCEL", small_cancel)
    small_button("BTN_SMALL_DOCEDIT", small_docedit)
    small_button("BTN_SMALL_LAYOUTEDIT", small_layoutedit)
    small_button("BTN_SMALL_ARROWDOWN", small_arrowdown)
    splash("SPLASH", 520, 445, True)
    splash("SPLASH_LEGACY", 500, 425, False)
    app_icon("ICON_APP_32", 32)
    app_icon("ICON_APP_16", 16)
    content_icon("contenticonnormal", 32)
    content_icon("contenticonsmall", 16)
