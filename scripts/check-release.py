#!/usr/bin/env python3
"""Checks what a user gets: the zip's contents, and the version resource and manifest inside the
32-bit binaries, read straight from their PE resource tables.

usage: check-release.py VERSION ZIP DLL EXE
"""

import re
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile

RT_VERSION, RT_MANIFEST = 16, 24
ZIP_CONTENTS = ["README.txt", "reference.md", "tamber.dll", "tamber.mrc", "tamberfix.exe"]
failures = []


def check(what, expected, actual):
    if expected != actual:
        failures.append(f"{what}\n  expected: {expected!r}\n  actual:   {actual!r}")


def resources(path):
    """{type id: [data of each resource of that type]}, from the PE's resource directory."""
    image = open(path, "rb").read()
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path} is no PE file")
    sections, optional_size = struct.unpack_from("<H", image, pe + 6)[0], struct.unpack_from("<H", image, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resource_rva = struct.unpack_from("<I", image, directories + 2 * 8)[0]
    table = optional + optional_size

    def offset(rva):
        for i in range(sections):
            size, address, _, raw = struct.unpack_from("<IIII", image, table + 40 * i + 8)
            if address <= rva < address + max(size, 1):
                return rva - address + raw
        raise ValueError(f"RVA {rva:#x} lies in no section")

    base = offset(resource_rva)

    def entries(directory):
        named, ids = struct.unpack_from("<HH", image, base + directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", image, base + directory + 16 + 8 * i)
            yield name, target

    found = {}
    for type_id, types in entries(0):
        for _, names in entries(types & 0x7FFFFFFF):
            for _, language in entries(names & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", image, base + language)
                found.setdefault(type_id, []).append(image[offset(rva):offset(rva) + size])
    return found


def check_version(path, version):
    found = resources(path).get(RT_VERSION, [])
    check(f"{path}: version resources", 1, len(found))
    if not found:
        return
    data = found[0]
    fixed = data.find(struct.pack("<I", 0xFEEF04BD))
    major, minor = (int(part) for part in version.split(".")[:2])
    ms, ls, product_ms, product_ls = struct.unpack_from("<IIII", data, fixed + 8)
    check(f"{path}: file version numbers", (major << 16 | minor, 0), (ms, ls))
    check(f"{path}: product version numbers", (major << 16 | minor, 0), (product_ms, product_ls))
    text = data.decode("utf-16-le", errors="replace")
    for key in ("FileVersion", "ProductVersion"):
        match = re.search(key + "\0+([^\0]*)", text)
        check(f"{path}: {key}", version, match.group(1) if match else None)
    description = re.search("FileDescription\0+([^\0]*)", text)
    check(f"{path}: has a FileDescription", True, bool(description and description.group(1)))


def check_manifest(path):
    found = resources(path).get(RT_MANIFEST, [])
    check(f"{path}: manifests", 1, len(found))
    if not found:
        return
    root = ET.fromstring(found[0])
    levels = [e.get("level") for e in root.iter("{urn:schemas-microsoft-com:asm.v3}requestedExecutionLevel")]
    check(f"{path}: requested execution level", ["asInvoker"], levels)
    systems = {e.get("Id") for e in root.iter("{urn:schemas-microsoft-com:compatibility.v1}supportedOS")}
    # Windows 7, 8.1 and 10/11 among the systems it declares it knows.
    for system in ("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                   "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"):
        check(f"{path}: supportedOS {system}", True, system in systems)


def main():
    version, zip_path, dll, exe = sys.argv[1:5]
    with zipfile.ZipFile(zip_path) as archive:
        check(f"{zip_path}: contents", ZIP_CONTENTS, sorted(archive.namelist()))
        for name in ("tamber.dll", "tamberfix.exe"):
            if name in archive.namelist():
                check(f"{zip_path}: {name} is the built file", open(dll if name.endswith(".dll") else exe, "rb").read(),
                      archive.read(name))
    check_version(dll, version)
    check_version(exe, version)
    check(f"{dll}: dllinfo's text carries the version", True, f"tamber {version}:".encode() in open(dll, "rb").read())
    check_manifest(exe)
    check(f"{dll}: manifests", 0, len(resources(dll).get(RT_MANIFEST, [])))
    for failure in failures:
        print(failure)
    print(f"release package: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
