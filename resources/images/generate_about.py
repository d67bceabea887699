#!/usr/bin/env python3
"""Draws the About box's picture (ABOUT, 450 x 176) and the hidden picture (HIDDENPICTURE,
500 x 300) with the shapes of generate.py. Run once after changing one; the PNG files are
committed and embedded like the others."""
from generate import BLUE, GREEN, PAPER, Canvas, text_lines, vgrad, words


def about():
    w, h = 450, 176
    c = Canvas(w, h, (255, 255, 255, 255))
    c.rect(0, 0, w, h, vgrad(0, h, (58, 126, 214, 255), (28, 78, 160, 255)))
    # The site being built, at the right.
    for i, col in enumerate(((170, 200, 240, 255), (210, 226, 248, 255), PAPER)):
        ox, oy = 300 + i * 12, 40 + i * 10
        c.rect(ox, oy, ox + 96, oy + 74, (0, 0, 0, 40), 6)
        c.rect(ox - 1, oy - 2, ox + 95, oy + 72, col, 6)
    ox, oy = 324, 60
    c.rect(ox + 4, oy + 4, ox + 88, oy + 14, BLUE, 2)
    text_lines(c, ox + 4, oy + 22, 4, 56)
    c.rect(ox + 64, oy + 22, ox + 88, oy + 40, GREEN, 2)
    words(c, "TARNWICK", 150, 52, 5, PAPER)
    words(c, "WEBSITE BUILDER", 150, 106, 2, (214, 230, 250, 255))
    c.write("ABOUT")


def hidden_picture():
    w, h = 500, 300
    c = Canvas(w, h, (255, 255, 255, 255))
    c.rect(0, 0, w, h, vgrad(0, h, (120, 180, 240, 255), (220, 236, 252, 255)))
    c.circle(450, 125, 28, (255, 214, 80, 255))
    c.circle(120, 330, 190, (96, 170, 90, 255))
    c.circle(380, 360, 200, (70, 140, 70, 255))
    for i in range(5):  # a row of flowers
        x = 60 + i * 90
        c.rect(x - 1.5, 210, x + 1.5, 250, (40, 110, 40, 255))
        for dx, dy in ((-7, 0), (7, 0), (0, -7), (0, 7)):
            c.circle(x + dx, 205 + dy, 6, (230, 90, 120, 255))
        c.circle(x, 205, 4, (255, 220, 90, 255))
    words(c, "WELL DONE", w / 2, 40, 6, PAPER)
    c.frame(0, 0, w, h, 1, (120, 130, 150, 255))
    c.write("HIDDENPICTURE")


if __name__ == "__main__":
    about()
    hidden_picture()
