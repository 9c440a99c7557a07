#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

"""Reads back, with a PE reader of its own, what a Windows program says of
itself: its version resource and its manifest.

    check_windows_resources.py PROGRAM VERSION LICENSE

The fixed file version is VERSION in four parts, 0 for each missing one;
the strings name the product, its version, the file and the copyright line
of LICENSE; the manifest asks to run as its invoker and names the Windows
versions it supports. Debian's python3 runs it, with python3-pefile.
"""
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_MANIFEST = 24
ASSEMBLY = "{urn:schemas-microsoft-com:asm.v1}"
SECURITY = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"


def fail(message):
    print(message)
    sys.exit(1)


def expect(what, found, wanted):
    if found != wanted:
        fail(f"{what}: {found!r}, not {wanted!r}")
    print(f"{what}: {found}")


def strings(pe):
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            return {key.decode(): value.decode() for key, value in info.StringTable[0].entries.items()}
    fail("no StringFileInfo in the version resource")


def manifest(pe):
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == RT_MANIFEST:
            data = kind.directory.entries[0].directory.entries[0].data.struct
            return pe.get_data(data.OffsetToData, data.Size)
    fail("no manifest resource")


def main(program, version, licence):
    pe = pefile.PE(program)
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        fail("no version resource")
    parts = [int(part) for part in version.split(".")]
    parts += [0] * (4 - len(parts))
    fixed = pe.VS_FIXEDFILEINFO[0]
    for what, high, low in (("file", fixed.FileVersionMS, fixed.FileVersionLS),
                            ("product", fixed.ProductVersionMS, fixed.ProductVersionLS)):
        expect(f"fixed {what} version", [high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF], parts)

    found = strings(pe)
    with open(licence, encoding="utf-8") as text:
        copyright_line = next(line.strip() for line in text if line.startswith("Copyright "))
    for key, wanted in (("ProductName", "zelvor_1"), ("FileVersion", version),
                        ("ProductVersion", version), ("OriginalFilename", "zelvor_1.exe"),
                        ("LegalCopyright", copyright_line)):
        expect(key, found.get(key), wanted)
    if not found.get("FileDescription"):
        fail("no FileDescription")
    print(f"FileDescription: {found['FileDescription']}")

    root = ElementTree.fromstring(manifest(pe))
    level = root.find(f"{SECURITY}trustInfo/{SECURITY}security/{SECURITY}requestedPrivileges/"
                      f"{SECURITY}requestedExecutionLevel")
    expect("requested execution level", None if level is None else level.get("level"), "asInvoker")
    supported = root.findall(f"{COMPATIBILITY}compatibility/{COMPATIBILITY}application/"
                             f"{COMPATIBILITY}supportedOS")
    if not supported:
        fail("the manifest names no supported Windows version")
    print(f"supported Windows versions: {len(supported)}")
    identity = root.find(f"{ASSEMBLY}assemblyIdentity")
    expect("manifest's version", None if identity is None else identity.get("version"),
           ".".join(str(part) for part in parts))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
