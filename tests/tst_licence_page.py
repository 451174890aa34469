# SPDX-License-Identifier: GPL-3.0-or-later
"""The installer's licence page text (cmake/mingw/licence_page.py): each paragraph on one line,
which the page wraps to its own width, with the lines that stand alone kept apart, and the file
written as Windows reads it.

    tst_licence_page.py SCRIPT_DIR

Each row of ROWS is one kind of text, as found in the GPL, the LGPL, the game's notice and the
copyright files in THIRD-PARTY.txt; every row runs, and each failing row is named.
"""
import os
import sys
import tempfile

sys.path.insert(0, sys.argv[1] if len(sys.argv) > 1 else ".")
import licence_page  # noqa: E402

ROWS = [
    ("a paragraph wrapped at the margin under an indented first line is one line",
     "  The GNU General Public License is a free, copyleft license for\n"
     "software and other kinds of works.\n",
     "  The GNU General Public License is a free, copyleft license for software and other "
     "kinds of works.\n"),
    ("a blank line parts two paragraphs",
     "  First paragraph\nends here.\n\n  Second paragraph\nends there.\n",
     "  First paragraph ends here.\n\n  Second paragraph ends there.\n"),
    ("a heading centred under another stays on its own line",
     "                    GNU GENERAL PUBLIC LICENSE\n"
     "                       Version 3, 29 June 2007\n",
     "                    GNU GENERAL PUBLIC LICENSE\n"
     "                       Version 3, 29 June 2007\n"),
    ("list items each start a line; lines under an item's marker go on with it",
     "    a) The work must carry prominent notices stating that you modified\n"
     "    it, and giving a relevant date.\n"
     "    b) The work must carry prominent notices stating that it is\n"
     "    released under this License.\n",
     "    a) The work must carry prominent notices stating that you modified it, and giving "
     "a relevant date.\n"
     "    b) The work must carry prominent notices stating that it is released under this "
     "License.\n"),
    ("dash items go on under their text, and the line at the margin after them is not theirs",
     "В файле project1.exe статически скомпонованы:\n"
     "- библиотеки Qt — на условиях\n"
     "  GNU LGPL версии 3;\n"
     "- среда выполнения компилятора — в файле\n"
     "  THIRD-PARTY.txt.\n"
     "Эта программа частично основана на работе Independent JPEG Group.\n",
     "В файле project1.exe статически скомпонованы:\n"
     "- библиотеки Qt — на условиях GNU LGPL версии 3;\n"
     "- среда выполнения компилятора — в файле THIRD-PARTY.txt.\n"
     "Эта программа частично основана на работе Independent JPEG Group.\n"),
    ("a numbered phrase at the margin inside an indented paragraph is no list item",
     "  Developers that use the GNU GPL protect your rights with two steps:\n"
     "(1) assert copyright on the software, and (2) offer you this License\n"
     "giving you legal permission to copy, distribute and/or modify it.\n",
     "  Developers that use the GNU GPL protect your rights with two steps: (1) assert "
     "copyright on the software, and (2) offer you this License giving you legal permission "
     "to copy, distribute and/or modify it.\n"),
    ("copyright lines one under the other stay one per line, and take no text after them",
     " Copyright (C) 2007 Free Software Foundation, Inc. <https://fsf.org/>\n"
     " Everyone is permitted to copy and distribute verbatim copies\n"
     " of this license document, but changing it is not allowed.\n"
     "Copyright (c) 1998 A. Author\n"
     "Copyright (c) 2003 B. Author\n",
     " Copyright (C) 2007 Free Software Foundation, Inc. <https://fsf.org/>\n"
     " Everyone is permitted to copy and distribute verbatim copies of this license "
     "document, but changing it is not allowed.\n"
     "Copyright (c) 1998 A. Author\n"
     "Copyright (c) 2003 B. Author\n"),
    ("a Debian copyright file keeps its fields apart, and ' .' in a licence is a blank line",
     "Files: *\n"
     "Copyright: 2013-2022 Dmitry Shachnev\n"
     "           2013-2014 Lisandro Perez Meyer\n"
     "License: GPL-3\n"
     " This program is free software: you can redistribute it and/or modify\n"
     " it under the terms of the GNU General Public License version 3.\n"
     " .\n"
     " On Debian systems, the complete text can be found in\n"
     " /usr/share/common-licenses/GPL-3.\n",
     "Files: *\n"
     "Copyright: 2013-2022 Dmitry Shachnev\n"
     "           2013-2014 Lisandro Perez Meyer\n"
     "License: GPL-3\n"
     " This program is free software: you can redistribute it and/or modify it under the "
     "terms of the GNU General Public License version 3.\n"
     "\n"
     " On Debian systems, the complete text can be found in /usr/share/common-licenses/GPL-3.\n"),
    ("a field's value wrapped at the margin goes on with it",
     "Licence: GPL-3.0-or-later WITH GCC-exception-3.1 (the GCC Runtime Library Exception\n"
     "allows a program compiled with GCC to include these libraries under its own terms).\n",
     "Licence: GPL-3.0-or-later WITH GCC-exception-3.1 (the GCC Runtime Library Exception "
     "allows a program compiled with GCC to include these libraries under its own terms).\n"),
    ("rules over and under a title stay lines of their own",
     "=====\nQt 5.15.8 (qtbase: Core, Gui, Widgets)\n=====\nLicence: LGPL-3.0-only\n",
     "=====\nQt 5.15.8 (qtbase: Core, Gui, Widgets)\n=====\nLicence: LGPL-3.0-only\n"),
    ("Windows line ends in the text read are line ends, not part of the words",
     "  One paragraph\r\nin two lines.\r\n\r\nAnother.\r\n",
     "  One paragraph in two lines.\n\nAnother.\n"),
]


def written_file_problems():
    """The file as written: a byte order mark, CRLF line ends only, each text after the one
    before, parted by blank lines."""
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        first, second, output = (os.path.join(folder, name) for name in ("a", "b", "out"))
        with open(first, "wb") as f:
            f.write("\ufeffFirst text\nwrapped.\n".encode("utf-8"))
        with open(second, "wb") as f:
            f.write(b"Second text.\r\n")
        licence_page.main([output, first, second])
        with open(output, "rb") as f:
            data = f.read()
    bom = "\ufeff".encode("utf-8")
    if not data.startswith(bom):
        problems.append("no byte order mark")
    if data.count(bom) > 1:
        problems.append("a byte order mark inside the text")
    if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
        problems.append(f"line ends other than CRLF: {data!r}")
    text = data.decode("utf-8-sig").replace("\r\n", "\n")
    if text != "First text wrapped.\n\n\nSecond text.\n":
        problems.append(f"texts joined as {text!r}")
    return problems


def main():
    failed = 0
    for name, given, expected in ROWS:
        # Line ends after the last line are the file's, not the paragraphs'.
        found = licence_page.unwrap(given).rstrip("\n")
        if found == expected.rstrip("\n"):
            print(f"PASS: {name}")
        else:
            failed += 1
            print(f"FAIL: {name}\n    expected {expected!r}\n    found    {found!r}")
    problems = written_file_problems()
    print(f"{'FAIL' if problems else 'PASS'}: the page's file: byte order mark, CRLF, texts in turn")
    for problem in problems:
        print(f"    {problem}")
    failed += bool(problems)
    print(f"Totals: {len(ROWS) + 1 - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
