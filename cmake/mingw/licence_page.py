# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the text of the installer's licence page: the given texts one after the other, each
paragraph on one line, since the page wraps lines to its own width and a text wrapped at 72 or 80
columns becomes a ragged one there. List items, headings, copyright lines, fields of Debian's
copyright files and blank lines keep lines of their own.

    licence_page.py OUTPUT TEXT...

The texts are read as UTF-8 with or without a byte order mark; the output has one, and Windows
line ends.
"""
import re
import sys

# A list item: "- text", "* text", "a) text", "(b) text", "1. text", "iv) text".
ITEM = re.compile(r"\s*(?:[-*\u2022]|\(?(?:[0-9]{1,3}|[A-Za-z]|[ivxIVX]{2,4})[.)])\s+")
# A field of a copyright file ("License: MIT"): it starts a line, and its value may go on.
FIELD = re.compile(r"\s*[A-Z][A-Za-z-]*:(?:\s|$)")
# Lines that stand alone: a copyright line, of which there are often several one under the
# other, and a rule under or over a title.
COPYRIGHT = re.compile(r"\s*(?:Copyright|\([Cc]\)|\u00a9)(?:\s|$)")
RULE = re.compile(r"\s*([=\-_*#~])\1{3,}\s*$")
# An empty line inside a field of a Debian copyright file.
DEP5_BLANK = re.compile(r"\s\.\s*$")


def indent(line):
    return len(line) - len(line.lstrip())


def unwrap(text):
    """The text with each paragraph joined into one line.

    A line goes on the paragraph above it when neither is blank, a rule or a copyright line, the
    line is no field, and it is indented no further than the paragraph's first line (a heading
    centred under another is indented further). A list item starts a line, unless it stands
    further left than the paragraph it would end ("steps:\\n(1) assert" in the GPL is one
    sentence). A list item goes on in lines indented at least as far as its marker; a line at
    the margin after an item at the margin is the text after the list.
    """
    out = []
    # Of the paragraph being joined: its first line's indent, whether it is a list item, and
    # whether it may take more lines.
    first_indent, item, open_ = 0, False, False
    for raw in text.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
        line = raw.rstrip()
        if not line.strip() or DEP5_BLANK.match(line):
            out.append("")
            open_ = False
            continue
        depth = indent(line)
        alone = bool(COPYRIGHT.match(line) or RULE.match(line))
        starts_item = bool(ITEM.match(line)) and not (open_ and depth < first_indent)
        if open_ and not starts_item and not alone and not FIELD.match(line):
            if item:
                goes_on = depth >= first_indent and (depth > 0 or first_indent > 0)
            else:
                goes_on = depth <= first_indent
            if goes_on:
                out[-1] += " " + line.strip()
                continue
        out.append(line)
        first_indent, item, open_ = depth, starts_item, not alone
    return "\n".join(out)


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    output, sources = argv[0], argv[1:]
    texts = []
    for name in sources:
        with open(name, encoding="utf-8-sig", newline="") as f:
            texts.append(unwrap(f.read()).strip("\n"))
    with open(output, "w", encoding="utf-8", newline="\r\n") as out:
        out.write("\ufeff" + "\n\n\n".join(texts) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
