# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the third-party notice of the Windows executable: every library linked statically into
project1.exe besides the game's own code, each with its version, copyright and licence text, taken
from Qt's own attribution files and from Debian's copyright files of the MinGW-w64 runtime.

    notices.py --qt-attributions DIR --qt-version V --debian-qt-source V
               --mingw-copyright FILE --mingw-version V
               --gcc-copyright FILE --gcc-version V  OUTPUT

DIR holds the qt_attribution.json files of the Qt source with the licence files they name, at
their places in the source tree.
"""
import argparse
import json
import os
import sys

# The parts of Qt's source that the program's Qt libraries and plugins (Core, Gui, Widgets, the
# Windows platform plugin, the Windows styles, JPEG) hold on Windows, by attribution id. Left out:
# what only other platforms, other modules or disabled features use (Android, ANGLE, OpenGL and
# Vulkan headers, X11, macOS, D-Bus, WebAssembly fonts, ARM NEON, test tools).
QT_PARTS = [
    "doubleconversion", "easing", "freebsd", "md4", "md5", "rfc6234", "sha1", "sha3_endian",
    "sha3_keccak", "tinycbor", "zlib", "pcre2", "pcre2-sljit", "qbig5codecs", "qeucjpcodec",
    "qeuckrcodec", "qjiscodec", "qsjiscodec", "qtsciicodec", "qbkcodec", "psl",
    "unicode-character-database", "unicode-cldr", "freetype", "freetype-zlib", "freetype-bdf",
    "freetype-pcf", "harfbuzz-ng", "libpng", "libjpeg", "md4c", "grayraster",
    "smooth-scaling-algorithm", "webgradients", "xserverhelper", "icc-sRGB-color-profile",
    "aglfn",
]

RULE = "=" * 78


def read_attributions(root):
    found = {}
    for folder, _, files in os.walk(root):
        if "qt_attribution.json" not in files:
            continue
        with open(os.path.join(folder, "qt_attribution.json"), encoding="utf-8") as f:
            # Qt's files keep line breaks inside strings, which strict JSON refuses.
            entries = json.loads(f.read(), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            found[entry["Id"]] = (folder, entry)
    return found


def licence_texts(folder, entry):
    names = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
    texts = []
    for name in filter(None, names):
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
            texts.append(f.read().strip())
    return texts


def section(title, lines, texts):
    out = [RULE, title, RULE]
    out += [line for line in lines if line]
    for text in texts:
        out += ["", text]
    return "\n".join(out) + "\n\n"


def main():
    parser = argparse.ArgumentParser()
    for option in ("qt-attributions", "qt-version", "debian-qt-source", "mingw-copyright",
                   "mingw-version", "gcc-copyright", "gcc-version"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("output")
    args = parser.parse_args()

    attributions = read_attributions(args.qt_attributions)
    missing = [part for part in QT_PARTS if part not in attributions]
    if missing:
        sys.exit(f"notices.py: no attribution in Qt's source for {missing}")

    text = (
        "Сторонние компоненты в project1.exe / Third-party components in project1.exe\n\n"
        "Файл project1.exe содержит, кроме кода игры, статически скомпонованные библиотеки,\n"
        "перечисленные ниже, с их версиями, авторскими правами и текстами лицензий.\n"
        "project1.exe holds, besides the game's own code, the libraries listed below, linked\n"
        "statically, with their versions, copyright notices and licence texts.\n\n")
    text += section(
        f"Qt {args.qt_version} (qtbase: Core, Gui, Widgets, Windows platform plugin, styles, JPEG)",
        ["Licence: LGPL-3.0-only (the text is in LGPL-3.txt beside this file; it refers to the",
         "GNU GPL version 3, in LICENSE.txt)",
         "Copyright (C) The Qt Company Ltd. and other contributors",
         f"Built from Debian's source package qtbase-opensource-src {args.debian_qt_source},",
         "included in hanoi-tower-1.0-source.tar.xz."],
        [])
    for part in QT_PARTS:
        folder, entry = attributions[part]
        version = entry.get("Version")
        title = entry["Name"] + (f" {version}" if version and len(version) < 20 else "")
        lines = [f"Inside Qt: {' '.join(entry.get('QtUsage', '').split())}",
                 f"Licence: {entry.get('LicenseId') or entry.get('License') or 'see below'}",
                 (entry.get("Copyright") or "").strip()]
        if version and len(version) >= 20:
            lines.insert(0, f"Version: {version}")
        text += section(title, lines, licence_texts(folder, entry))

    with open(args.gcc_copyright, encoding="utf-8") as f:
        gcc = f.read().strip()
    text += section(
        f"GCC {args.gcc_version} runtime: libgcc and libstdc++",
        ["Licence: GPL-3.0-or-later WITH GCC-exception-3.1 (the GCC Runtime Library Exception",
         "allows a program compiled with GCC to include these libraries under its own terms).",
         "Debian's copyright file of the compiler follows."],
        [gcc])
    with open(args.mingw_copyright, encoding="utf-8") as f:
        mingw = f.read().strip()
    text += section(
        f"MinGW-w64 {args.mingw_version} runtime: start-up code, C runtime helpers, winpthreads",
        ["Licence: ZPL-2.1, MIT, BSD and public domain, file by file.",
         "Debian's copyright file of the runtime follows."],
        [mingw])

    with open(args.output, "w", encoding="utf-8", newline="\r\n") as out:
        out.write("\ufeff" + text)


if __name__ == "__main__":
    main()
