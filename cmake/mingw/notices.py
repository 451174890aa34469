# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the third-party notice of the Windows executable: every library linked statically into
project1.exe besides the game's own code, and Qt's Russian translation carried inside it, each with
its version, copyright and licence text, taken from Qt's own attribution files and from Debian's
copyright files of the packages the build used.

    notices.py --source-archive NAME
               --qt-attributions DIR --qt-version V --debian-qt-source V
               --translation-package "PACKAGE VERSION" --translation-source "PACKAGE VERSION"
               --translation-copyright FILE
               --gcc-packages "PACKAGE VERSION[, ...]" --gcc-copyright FILE
               --mingw-package "PACKAGE VERSION" --mingw-copyright FILE  OUTPUT

DIR holds the qt_attribution.json files of the Qt source with the licence files they name, at
their places in the source tree. Versions are Debian's (1:2.3-4); the titles name the upstream
release inside them (2.3). The output has Windows line ends and a byte order mark, for Notepad.
"""
import argparse
import json
import os
import re
import sys

# The parts of Qt's source that the program's Qt libraries and plugins (Core, Gui, Widgets, the
# Windows platform plugin, the Windows styles, JPEG) can hold on Windows, by attribution id, each
# with the Qt feature it is compiled only with (None: always): a part is left out of the notice
# when the Qt in use was configured without its feature (its share/hanoi-notices/disabled-features
# says so). Never listed: what only other platforms, other modules or features never built here
# use (Android, ANGLE, OpenGL and Vulkan headers, X11, macOS, D-Bus, WebAssembly fonts, ARM NEON,
# test tools).
QT_PARTS = {
    "doubleconversion": None, "easing": None, "freebsd": None, "md4": None, "md5": None,
    "rfc6234": None, "sha1": None, "sha3_endian": None, "sha3_keccak": None, "tinycbor": None,
    "zlib": None, "pcre2": None, "pcre2-sljit": None, "qbig5codecs": "big_codecs",
    "qeucjpcodec": "big_codecs", "qeuckrcodec": "big_codecs", "qjiscodec": "big_codecs",
    "qsjiscodec": "big_codecs", "qtsciicodec": None, "qbkcodec": "big_codecs", "psl": None,
    "unicode-character-database": None, "unicode-cldr": None, "freetype": "freetype",
    "freetype-zlib": "freetype", "freetype-bdf": "freetype", "freetype-pcf": "freetype",
    "harfbuzz-ng": None, "libpng": None, "libjpeg": None, "md4c": "textmarkdownreader",
    "grayraster": None, "smooth-scaling-algorithm": None, "webgradients": None,
    "xserverhelper": None, "icc-sRGB-color-profile": None, "aglfn": None,
}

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


def linked_parts(root):
    """The parts of QT_PARTS that the Qt whose notices lie in root holds."""
    try:
        with open(os.path.join(root, "disabled-features"), encoding="utf-8") as f:
            disabled = set(f.read().split())
    except FileNotFoundError:
        sys.exit(f"notices.py: {root} does not say which of Qt's features are left out")
    return [part for part, feature in QT_PARTS.items() if feature not in disabled]


def licence_texts(folder, entry):
    names = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
    texts = []
    for name in filter(None, names):
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
            texts.append(f.read().strip())
    return texts


def upstream(debian_version):
    """The upstream release inside a Debian version: 12.2.0 of 12.2.0-14+deb12u1, 2.3 of 1:2.3."""
    version = re.sub(r"^[0-9]+:", "", debian_version.strip())
    return version.rsplit("-", 1)[0] if "-" in version else version


def package_version(package):
    """The version of a "PACKAGE VERSION" argument, refused unless it has both."""
    parts = package.split()
    if len(parts) != 2:
        sys.exit(f"notices.py: {package!r} is not \"PACKAGE VERSION\"")
    return parts[1]


def dep5_licence(text):
    """The licence of the files of a Debian copyright file in the machine-readable format: the
    first line of the License field of its "Files: *" paragraph."""
    for paragraph in re.split(r"\n\s*\n", text):
        fields = dict(re.findall(r"^([A-Za-z-]+):[ \t]*(.*)$", paragraph, re.MULTILINE))
        if fields.get("Files", "").split()[:1] == ["*"] and fields.get("License"):
            return fields["License"].strip()
    sys.exit("notices.py: the copyright file names no licence for Files: *")


def section(title, lines, texts):
    out = [RULE, title, RULE]
    out += [line for line in lines if line]
    for text in texts:
        out += ["", text]
    return "\n".join(out) + "\n\n"


def main():
    parser = argparse.ArgumentParser()
    for option in ("source-archive", "qt-attributions", "qt-version", "debian-qt-source",
                   "translation-package", "translation-source", "translation-copyright",
                   "gcc-packages", "gcc-copyright", "mingw-package", "mingw-copyright"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("output")
    args = parser.parse_args()

    attributions = read_attributions(args.qt_attributions)
    parts = linked_parts(args.qt_attributions)
    missing = [part for part in parts if part not in attributions]
    if missing:
        sys.exit(f"notices.py: no attribution in Qt's source for {missing}")

    text = (
        "Сторонние компоненты в project1.exe / Third-party components in project1.exe\n\n"
        "Файл project1.exe содержит, кроме кода игры, статически скомпонованные библиотеки\n"
        "и перевод Qt на русский язык, перечисленные ниже, с их версиями, авторскими правами\n"
        "и текстами лицензий.\n"
        "project1.exe holds, besides the game's own code, the libraries listed below, linked\n"
        "statically, and Qt's Russian translation, with their versions, copyright notices and\n"
        "licence texts.\n\n")
    text += section(
        f"Qt {args.qt_version} (qtbase: Core, Gui, Widgets, Windows platform plugin, styles, JPEG)",
        ["Licence: LGPL-3.0-only (the text is in LGPL-3.txt beside this file; it refers to the",
         "GNU GPL version 3, in LICENSE.txt)",
         "Copyright (C) The Qt Company Ltd. and other contributors",
         f"Built from Debian's source package qtbase-opensource-src {args.debian_qt_source},",
         f"included in {args.source_archive}."],
        [])
    for part in parts:
        folder, entry = attributions[part]
        version = entry.get("Version")
        title = entry["Name"] + (f" {version}" if version and len(version) < 20 else "")
        lines = [f"Inside Qt: {' '.join(entry.get('QtUsage', '').split())}",
                 f"Licence: {entry.get('LicenseId') or entry.get('License') or 'see below'}",
                 (entry.get("Copyright") or "").strip()]
        if version and len(version) >= 20:
            lines.insert(0, f"Version: {version}")
        text += section(title, lines, licence_texts(folder, entry))

    with open(args.translation_copyright, encoding="utf-8") as f:
        translation = f.read().strip()
    translation_version = package_version(args.translation_package)
    text += section(
        f"Qt {upstream(translation_version)} Russian translation: qtbase_ru.qm (qttranslations)",
        [f"Debian package {args.translation_package}",
         f"Licence: {dep5_licence(translation)}",
         f"Built from Debian's source package {args.translation_source}, included in",
         f"{args.source_archive}. Debian's copyright file of the package follows."],
        [translation])
    with open(args.gcc_copyright, encoding="utf-8") as f:
        gcc = f.read().strip()
    gcc_versions = {upstream(package_version(p)) for p in args.gcc_packages.split(",")}
    if len(gcc_versions) != 1:
        sys.exit(f"notices.py: libgcc and libstdc++ of different releases: {args.gcc_packages}")
    text += section(
        f"GCC {gcc_versions.pop()} runtime: libgcc and libstdc++",
        [f"Debian packages {args.gcc_packages}",
         "Licence: GPL-3.0-or-later WITH GCC-exception-3.1 (the GCC Runtime Library Exception",
         "allows a program compiled with GCC to include these libraries under its own terms).",
         "Debian's copyright file of the compiler follows."],
        [gcc])
    with open(args.mingw_copyright, encoding="utf-8") as f:
        mingw = f.read().strip()
    text += section(
        f"MinGW-w64 {upstream(package_version(args.mingw_package))} runtime: start-up code, "
        "C runtime helpers, winpthreads",
        [f"Debian package {args.mingw_package}",
         "Licence: ZPL-2.1, MIT, BSD and public domain, file by file.",
         "Debian's copyright file of the runtime follows."],
        [mingw])

    with open(args.output, "w", encoding="utf-8", newline="\r\n") as out:
        out.write("\ufeff" + text)


if __name__ == "__main__":
    main()
