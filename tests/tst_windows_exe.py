# SPDX-License-Identifier: GPL-3.0-or-later
"""The portable zip given and the project1.exe it holds, read as a PE file: what Windows 7 SP1
asks of a program before it starts it, and what the program carries.

    tst_windows_exe.py ZIP RESOURCE_DIR TRANSLATION

The environment gives what the version information must say: HANOI_VERSION, HANOI_AUTHOR (the
copyright holder) and HANOI_VENDOR (the publisher, empty for none).

Each row of CHECKS is one property; every row runs, and each failing row is named.
"""
import os
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
IMAGE_FILE_MACHINE_I386, PE32_MAGIC, GUI_SUBSYSTEM = 0x14C, 0x10B, 2

# DLLs of every Windows 7 SP1 installation. Anything else would have to lie beside the program,
# and the API sets (api-ms-win-...) are names that only later loaders resolve themselves.
WINDOWS7_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "d2d1.dll", "d3d9.dll",
    "d3d11.dll", "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "msimg32.dll", "msvcrt.dll", "mpr.dll", "netapi32.dll", "ntdll.dll",
    "ole32.dll", "oleaut32.dll", "opengl32.dll", "psapi.dll", "rpcrt4.dll", "secur32.dll",
    "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll", "usp10.dll",
    "uxtheme.dll", "version.dll", "winmm.dll", "winspool.drv", "ws2_32.dll", "wtsapi32.dll",
}

# Functions that Windows 7 SP1's own DLLs do not export: a program that imports one is refused by
# the loader there. Wine exports them whatever version it reports, so only this list can tell.
# Qt 5.15 looks such functions up at run time where it uses them.
NEWER_THAN_WINDOWS7 = {
    # kernel32, Windows 8 and later
    "GetSystemTimePreciseAsFileTime", "CreateFile2", "CopyFile2", "WaitOnAddress",
    "WakeByAddressSingle", "WakeByAddressAll", "GetCurrentThreadStackLimits",
    "PrefetchVirtualMemory", "GetOverlappedResultEx", "CreateFileMappingFromApp",
    "MapViewOfFileFromApp", "VirtualAllocFromApp", "GetProcessMitigationPolicy",
    "SetProcessMitigationPolicy", "GetFirmwareType", "GetProcessInformation",
    "SetProcessInformation", "GetThreadInformation", "SetThreadInformation",
    "InitializeSynchronizationBarrier", "EnterSynchronizationBarrier",
    "DeleteSynchronizationBarrier", "DiscardVirtualMemory", "OfferVirtualMemory",
    "ReclaimVirtualMemory", "GetCurrentPackageFullName", "GetCurrentPackageId",
    "GetCurrentPackageFamilyName", "GetCurrentPackagePath", "GetPackageFullName",
    "SetThreadDescription", "GetThreadDescription", "GetSystemCpuSetInformation",
    "CreateRemoteThreadEx2", "GetTempPath2W", "GetTempPath2A",
    # kernel32: only with an update Windows 7 SP1 need not have (KB2533623)
    "AddDllDirectory", "RemoveDllDirectory", "SetDefaultDllDirectories",
    # user32, Windows 8 and later
    "GetDpiForWindow", "GetDpiForSystem", "GetSystemDpiForProcess",
    "SetProcessDpiAwarenessContext", "SetThreadDpiAwarenessContext",
    "GetThreadDpiAwarenessContext", "GetWindowDpiAwarenessContext",
    "GetAwarenessFromDpiAwarenessContext", "AreDpiAwarenessContextsEqual",
    "AdjustWindowRectExForDpi", "SystemParametersInfoForDpi", "GetSystemMetricsForDpi",
    "EnableNonClientDpiScaling", "LogicalToPhysicalPointForPerMonitorDPI",
    "PhysicalToLogicalPointForPerMonitorDPI", "GetPointerType", "GetPointerInfo",
    "GetPointerFrameInfo", "GetPointerPenInfo", "GetPointerTouchInfo", "GetPointerDevices",
    "GetPointerDeviceRects", "EnableMouseInPointer", "IsMouseInPointerEnabled",
    "RegisterPointerDeviceNotifications", "InjectTouchInput", "IsImmersiveProcess",
    "GetDisplayAutoRotationPreferences", "SetDisplayAutoRotationPreferences",
    "GetAutoRotationState", "RegisterTouchHitTestingWindow",
    # shcore (Windows 8.1), should it be reached through another DLL's name
    "GetDpiForMonitor", "SetProcessDpiAwareness", "GetProcessDpiAwareness",
    "GetScaleFactorForMonitor",
}

# The largest project1.exe this test lets through. Schools start the program from network
# shares and USB sticks on old machines, where every megabyte is start-up time; the static Qt is
# built with only what the program uses (cmake/mingw/build-qt.sh). Measured: 9,485,824 bytes
# (Qt 5.15.8, GCC 12); the margin leaves room for the program's own growth, not for a part of Qt
# coming back (a Qt with all of qtbase made 20,151,808 bytes).
MAX_EXE_BYTES = 10_000_000

# What the manifest must say for Windows 7 to 11: each version named as supported, and the
# program scaling itself.
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from(
            "<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        self.os_version = struct.unpack_from("<HH", data, optional + 40)
        self.subsystem_version = struct.unpack_from("<HH", data, optional + 48)
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        # The data directories follow 96 bytes of fields in PE32, 112 in PE32+.
        self.pe32 = self.magic == PE32_MAGIC
        first = optional + (96 if self.pe32 else 112)
        self.directories = [struct.unpack_from("<II", data, first + 8 * i) for i in range(16)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<IIII", data, table + 40 * i + 8)
                         for i in range(sections)]

    def offset(self, rva):
        for virtual_size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return rva - address + raw
        raise ValueError(f"address {rva:#x} in no section")

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imports(self):
        """{dll: [function names, "#ordinal" for those imported by number]}"""
        rva, _ = self.directories[1]
        found = {}
        at = self.offset(rva)
        thunk_format, ordinal_flag = ("<I", 1 << 31) if self.pe32 else ("<Q", 1 << 63)
        size = struct.calcsize(thunk_format)
        while True:
            lookup, _, _, name, address = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name or address):
                return found
            functions = found.setdefault(self.string(name).lower(), [])
            thunk = self.offset(lookup or address)
            while True:
                entry = struct.unpack_from(thunk_format, self.data, thunk)[0]
                if not entry:
                    break
                if entry & ordinal_flag:
                    functions.append(f"#{entry & 0xFFFF}")
                else:
                    functions.append(self.string((entry & 0x7FFFFFFF) + 2))
                thunk += size
            at += 20

    def resources(self):
        """{(type, id): bytes} of every resource, whatever its language."""
        base = self.offset(self.directories[2][0])
        found = {}

        def entries(at):
            named, numbered = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                yield key, target

        for kind, types in entries(base):
            for name, names in entries(base + (types & 0x7FFFFFFF)):
                for _, leaf in entries(base + (names & 0x7FFFFFFF)):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    found[(kind, name)] = self.data[self.offset(rva):self.offset(rva) + size]
        return found


class VersionInfo:
    """The VS_VERSIONINFO resource: its VS_FIXEDFILEINFO, and the strings and variables of its
    StringFileInfo and VarFileInfo blocks, read from the nested structures Windows keeps them in
    (each a length, a value length, a type, a UTF-16 key, then its value and its children, each
    starting on a 4-byte boundary)."""
    FIXED_SIGNATURE = 0xFEEF04BD

    def __init__(self, data):
        key, value, children = self._node(data, 0)
        if key != "VS_VERSION_INFO":
            raise ValueError(f"version resource named {key!r}, not VS_VERSION_INFO")
        if len(value) < 52:
            raise ValueError("version resource without its fixed part")
        fixed = struct.unpack_from("<13I", value)
        if fixed[0] != self.FIXED_SIGNATURE:
            raise ValueError(f"fixed version part signed {fixed[0]:#x}")
        self.file_version = (fixed[2] >> 16, fixed[2] & 0xFFFF, fixed[3] >> 16, fixed[3] & 0xFFFF)
        self.product_version = (fixed[4] >> 16, fixed[4] & 0xFFFF,
                                fixed[5] >> 16, fixed[5] & 0xFFFF)
        self.file_os, self.file_type = fixed[8], fixed[9]
        # {language and code page, as "041904B0": {name: text}}
        self.tables = {}
        # {name: [16-bit numbers]}
        self.variables = {}
        for key, _, blocks in children:
            if key == "StringFileInfo":
                for language, _, strings in blocks:
                    self.tables[language] = {name: text for name, text, _ in strings}
            elif key == "VarFileInfo":
                for name, numbers, _ in blocks:
                    self.variables[name] = list(struct.unpack(f"<{len(numbers) // 2}H", numbers))

    @staticmethod
    def _aligned(at):
        return (at + 3) & ~3

    @classmethod
    def _node(cls, data, at):
        """(key, value, [children]) of the structure at offset at; the value of a text
        structure (type 1) as a str, else as bytes."""
        length, value_length, kind = struct.unpack_from("<HHH", data, at)
        if length < 6 or at + length > len(data):
            raise ValueError(f"version structure at {at} of {length} bytes runs past the resource")
        end = at + length
        key_end = at + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
            if key_end >= end:
                raise ValueError(f"version structure at {at} has no end to its key")
        key = data[at + 6:key_end].decode("utf-16-le")
        value_at = cls._aligned(key_end + 2)
        if kind == 1:
            # Its length counts characters, or bytes with some resource compilers: the text is
            # what comes before the NUL.
            value_end = min(value_at + 2 * value_length, end)
            text = data[value_at:value_end].decode("utf-16-le", errors="replace")
            value = text.split("\0", 1)[0]
        else:
            value = data[value_at:value_at + value_length]
            value_end = value_at + value_length
        children = []
        child = cls._aligned(value_end)
        while child < end:
            children.append(cls._node(data, child))
            child = cls._aligned(child + struct.unpack_from("<H", data, child)[0])
        return key, value, children


# Each check takes what was read and returns a list of what is wrong.

def machine(exe, _):
    problems = []
    if exe.pe.machine != IMAGE_FILE_MACHINE_I386 or exe.pe.magic != PE32_MAGIC:
        problems.append(f"not a 32-bit x86 program: machine {exe.pe.machine:#x}, "
                        f"magic {exe.pe.magic:#x}")
    return problems


def subsystem(exe, _):
    problems = []
    if exe.pe.subsystem != GUI_SUBSYSTEM:
        problems.append(f"subsystem {exe.pe.subsystem}, not a program with windows only (2)")
    # Windows 7 is 6.1: a program asking for more does not start there; one asking for less is
    # run with compatibility behaviour older than the program expects.
    if exe.pe.subsystem_version != (6, 1):
        problems.append("subsystem version %d.%02d, not 6.01" % exe.pe.subsystem_version)
    if exe.pe.os_version > (6, 1):
        problems.append("operating system version %d.%d, more than Windows 7" % exe.pe.os_version)
    return problems


def dlls(exe, _):
    foreign = sorted(set(exe.imports) - WINDOWS7_DLLS)
    return [f"imports DLLs Windows 7 SP1 does not have: {foreign}"] if foreign else []


def functions(exe, _):
    newer = sorted(f"{dll}!{name}" for dll, names in exe.imports.items() for name in names
                   if name in NEWER_THAN_WINDOWS7)
    return [f"imports functions Windows 7 SP1 lacks: {newer}"] if newer else []


def icon(exe, _):
    groups = [data for (kind, _), data in exe.resources.items() if kind == RT_GROUP_ICON]
    if len(groups) != 1:
        return [f"{len(groups)} icon groups, not one"]
    problems = []
    group = groups[0]
    count = struct.unpack_from("<HHH", group)[2]
    sizes = []
    for i in range(count):
        width, _, _, _, _, bits, size, number = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        sizes.append(width or 256)
        image = exe.resources.get((RT_ICON, number))
        if image is None or len(image) != size:
            problems.append(f"icon picture {number} of {width or 256} px missing or cut")
        if bits != 32:
            problems.append(f"icon picture of {width or 256} px has {bits} bits per pixel")
    if sorted(sizes) != [16, 32, 48, 64, 128, 256]:
        problems.append(f"icon sizes {sorted(sizes)}, not the six from 16 to 256")
    return problems


def manifest(exe, args):
    text = exe.resources.get((RT_MANIFEST, 1))
    if text is None:
        return ["no manifest (RT_MANIFEST 1)"]
    problems = []
    with open(f"{args.resource_dir}/project1.manifest", "rb") as source:
        if text != source.read():
            problems.append("the manifest differs from the resource folder's")
    root = ET.fromstring(text)

    def find(tag, **attributes):
        return [e for e in root.iter() if e.tag.rsplit("}", 1)[-1] == tag
                and all(e.get(k) == v for k, v in attributes.items())]

    if not find("assemblyIdentity", name="Microsoft.Windows.Common-Controls", version="6.0.0.0"):
        problems.append("no Common-Controls 6.0.0.0")
    if not find("requestedExecutionLevel", level="asInvoker"):
        problems.append("does not ask to run as the invoker")
    named = {e.get("Id") for e in find("supportedOS")}
    for guid, version in SUPPORTED_OS.items():
        if guid not in named:
            problems.append(f"{version} not among the supported systems")
    if [e.text for e in find("dpiAware")] != ["true/pm"]:
        problems.append("not DPI-aware per monitor (dpiAware true/pm)")
    if [e.text for e in find("dpiAwareness")] != ["PerMonitor"]:
        problems.append("no dpiAwareness PerMonitor")
    return problems


def translation(exe, args):
    # Stored uncompressed, so its bytes stand in the file as they do in Qt's translation package.
    with open(args.translation, "rb") as qm:
        if qm.read() not in exe.data:
            return [f"{args.translation} is not inside the program"]
    return []


def size(exe, _):
    if len(exe.data) > MAX_EXE_BYTES:
        return [f"{len(exe.data):,} bytes, more than the {MAX_EXE_BYTES:,} allowed"]
    return []


RUSSIAN_UTF16 = "041904B0"
VOS_NT_WINDOWS32, VFT_APP = 0x40004, 1


def version_info(exe):
    """The version information, or the reason there is none to read."""
    found = [data for (kind, _), data in exe.resources.items() if kind == RT_VERSION]
    if len(found) != 1:
        return None, f"{len(found)} version resources, not one"
    try:
        return VersionInfo(found[0]), None
    except (ValueError, struct.error, UnicodeDecodeError) as error:
        return None, f"version resource unreadable: {error}"


def version_strings(exe):
    info, problem = version_info(exe)
    if problem:
        return None, problem
    if list(info.tables) != [RUSSIAN_UTF16]:
        return None, f"string tables {list(info.tables)}, not the Russian one alone ({RUSSIAN_UTF16})"
    return info.tables[RUSSIAN_UTF16], None


def version_numbers(exe, args):
    info, problem = version_info(exe)
    if problem:
        return [problem]
    parts = [int(part) for part in args.version.split(".")]
    expected = tuple((parts + [0, 0, 0, 0])[:4])
    problems = []
    for name, found in (("file", info.file_version), ("product", info.product_version)):
        if found != expected:
            problems.append(f"{name} version {found}, not {expected}")
    if info.file_os != VOS_NT_WINDOWS32 or info.file_type != VFT_APP:
        problems.append(f"system {info.file_os:#x} and type {info.file_type}, not a Windows NT "
                        "program (0x40004, 1)")
    return problems


def version_language(exe, _):
    info, problem = version_info(exe)
    if problem:
        return [problem]
    # Explorer picks the string table the Translation variable names: Russian, UTF-16.
    if info.variables.get("Translation") != [0x419, 1200]:
        return [f"Translation {info.variables.get('Translation')}, not Russian in UTF-16 "
                "[0x419, 1200]"]
    return []


def version_texts(exe, args):
    strings, problem = version_strings(exe)
    if problem:
        return [problem]
    expected = {
        "ProductName": "Ханойская башня",
        "FileDescription": "Ханойская башня",
        "ProductVersion": args.version,
        "FileVersion": args.version,
        "OriginalFilename": "project1.exe",
        "InternalName": "project1",
    }
    return [f"{name} is {strings.get(name)!r}, not {text!r}"
            for name, text in expected.items() if strings.get(name) != text]


def version_copyright(exe, args):
    strings, problem = version_strings(exe)
    if problem:
        return [problem]
    text = strings.get("LegalCopyright", "")
    return [f"LegalCopyright {text!r} lacks {part!r}"
            for part in (args.author, "GPL-3.0-or-later") if part not in text]


def version_publisher(exe, args):
    strings, problem = version_strings(exe)
    if problem:
        return [problem]
    if strings.get("CompanyName") != (args.vendor or None):
        return [f"CompanyName {strings.get('CompanyName')!r}, where the publisher is "
                f"{args.vendor!r}"]
    return []


CHECKS = [
    ("32-bit x86", machine),
    ("GUI subsystem 6.01", subsystem),
    ("only Windows 7 DLLs", dlls),
    ("no function newer than Windows 7", functions),
    ("icon group of six 32-bit pictures", icon),
    ("manifest", manifest),
    ("Qt's Russian translation", translation),
    ("version numbers of the project, for Windows NT", version_numbers),
    ("version information in Russian", version_language),
    ("version texts: name, description, versions, file name", version_texts),
    ("copyright holder and licence in the version information", version_copyright),
    ("publisher in the version information only when there is one", version_publisher),
    ("size", size),
]


class Exe:
    def __init__(self, data):
        self.data = data
        self.pe = Pe(data)
        self.imports = self.pe.imports()
        self.resources = self.pe.resources()


class Args:
    def __init__(self, argv):
        self.zip, self.resource_dir, self.translation = argv
        self.version = os.environ["HANOI_VERSION"]
        self.author = os.environ["HANOI_AUTHOR"]
        self.vendor = os.environ.get("HANOI_VENDOR", "")


def main(argv):
    args = Args(argv)
    with zipfile.ZipFile(args.zip) as archive:
        names = archive.namelist()
        if "project1.exe" not in names:
            print(f"FAIL: the zip holds no project1.exe at its top: {names}", file=sys.stderr)
            return 1
        beside = [n for n in names if n.lower().endswith(".dll")]
        exe = Exe(archive.read("project1.exe"))
    failed = []
    if beside:
        print(f"FAIL: DLLs beside the program: {beside}")
        failed.append("nothing beside the program")
    print("imports:", ", ".join(f"{dll} ({len(names)})" for dll, names in sorted(exe.imports.items())))
    for name, check in CHECKS:
        problems = check(exe, args)
        print(f"{'FAIL' if problems else 'PASS'}: {name}")
        for problem in problems:
            print(f"    {problem}")
        if problems:
            failed.append(name)
    print(f"Totals: {len(CHECKS) + 1 - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (ValueError, struct.error, zipfile.BadZipFile) as error:
        print("FAIL:", error, file=sys.stderr)
        sys.exit(1)
