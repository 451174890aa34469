# SPDX-License-Identifier: GPL-3.0-or-later
"""The portable zip given and the project1.exe it holds, read as a PE file: a 64-bit program
with a window and no console, importing no DLL that Windows lacks (no MinGW runtime, no Qt),
carrying the icon group of six pictures and the manifest of the resource folder given.

    tst_windows_exe.py ZIP RESOURCE_DIR
"""
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile

RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24
# What every 64-bit Windows 10 has; anything else would have to lie beside the program.
SYSTEM_DLLS = {
    "advapi32.dll", "comdlg32.dll", "d3d11.dll", "d3d9.dll", "dwmapi.dll", "dwrite.dll",
    "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "netapi32.dll",
    "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
    "authz.dll", "mpr.dll", "opengl32.dll", "d3dcompiler_47.dll", "ntdll.dll",
    "shcore.dll", "comctl32.dll", "bcrypt.dll", "crypt32.dll", "secur32.dll", "wininet.dll",
}
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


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
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        # PE32+: the data directories follow 112 bytes of fields.
        self.directories = [struct.unpack_from("<II", data, optional + 112 + 8 * i)
                            for i in range(16)]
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
        rva, _ = self.directories[1]
        names = []
        at = self.offset(rva)
        while True:
            entry = struct.unpack_from("<IIIII", self.data, at)
            if not any(entry):
                return names
            names.append(self.string(entry[3]).lower())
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


def main(zip_path, resource_dir):
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        if "project1.exe" not in names:
            fail(f"the zip holds no project1.exe at its top: {names}")
            return
        extra = [n for n in names if n.lower().endswith(".dll")]
        if extra:
            fail(f"DLLs beside the program: {extra}")
        pe = Pe(archive.read("project1.exe"))

    if pe.machine != 0x8664 or pe.magic != 0x20B:
        fail(f"not a 64-bit program: machine {pe.machine:#x}, magic {pe.magic:#x}")
    if pe.subsystem != 2:
        fail(f"subsystem {pe.subsystem}, not a program with windows only (2)")
    # API sets (api-ms-win-...) are names the loader of Windows 8 and later resolves itself.
    foreign = sorted(name for name in set(pe.imports()) - SYSTEM_DLLS
                     if not name.startswith("api-ms-win-core-"))
    if foreign:
        fail(f"needs DLLs Windows does not have: {foreign}")

    resources = pe.resources()
    groups = [data for (kind, _), data in resources.items() if kind == RT_GROUP_ICON]
    if len(groups) != 1:
        fail(f"{len(groups)} icon groups, not one")
    else:
        group = groups[0]
        count = struct.unpack_from("<HHH", group)[2]
        sizes = []
        for i in range(count):
            width, height, _, _, _, _, size, icon = struct.unpack_from("<BBBBHHIH", group,
                                                                      6 + 14 * i)
            sizes.append(width or 256)
            image = resources.get((RT_ICON, icon))
            if image is None or len(image) != size:
                fail(f"icon picture {icon} of {width or 256} px missing or cut")
        if sorted(sizes) != [16, 32, 48, 64, 128, 256]:
            fail(f"icon sizes {sorted(sizes)}, not the six from 16 to 256")

    manifest = resources.get((RT_MANIFEST, 1))
    if manifest is None:
        fail("no manifest (RT_MANIFEST 1)")
        return
    with open(f"{resource_dir}/project1.manifest", "rb") as source:
        if manifest != source.read():
            fail("the manifest differs from the resource folder's")
    root = ET.fromstring(manifest)
    level = root.find(".//{urn:schemas-microsoft-com:asm.v3}requestedExecutionLevel")
    if level is None or level.get("level") != "asInvoker":
        fail("the manifest does not ask to run as the invoker")


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except (ValueError, struct.error, zipfile.BadZipFile) as error:
        fail(str(error))
    sys.exit(1 if failures else 0)
