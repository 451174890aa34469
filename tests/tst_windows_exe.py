# SPDX-License-Identifier: GPL-3.0-or-later
"""The portable zip given and the project1.exe it holds, read as a PE file: what Windows 7 SP1
asks of a program before it starts it, and what the program carries.

    tst_windows_exe.py ZIP RESOURCE_DIR TRANSLATION

Each row of CHECKS is one property; every row runs, and each failing row is named.
"""
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile

RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24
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


CHECKS = [
    ("32-bit x86", machine),
    ("GUI subsystem 6.01", subsystem),
    ("only Windows 7 DLLs", dlls),
    ("no function newer than Windows 7", functions),
    ("icon group of six 32-bit pictures", icon),
    ("manifest", manifest),
    ("Qt's Russian translation", translation),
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
