#!/usr/bin/python3
"""Ladomer's software bill of materials: SPDX 2.3 documents in JSON.
    sbom.py deb <root> <output> --version V [--depends PKG]... [--build-tool PATH|PKG]...
        the files of a Debian package's tree (every file under <root>), Ladomer, the Debian
        packages that its programs' libraries come from (and those named with --depends), at
        the versions installed where it was built, and the packages of the tools it was built
        with (a program's path, or a package)
    sbom.py windows <folder> <output> --version V --qt-version V --qt-components <json>
        the files of the Windows program folder, Ladomer, Qt built from Debian's qt6-base source
        with the recipe's patch, the code of others compiled into Qt, and the MinGW run-time
    sbom.py deliverable <document> <package file> <output>
        the same document for one package file beside it, naming the file and its checksums
    sbom.py check <document> <root> [--deliverable <file>] [--depends <Depends field>]
        checks a document against the files it describes (exit status 1 on a fault)
The document's time is SOURCE_DATE_EPOCH and its source commit LADOMER_SOURCE_COMMIT (both
required for deb and windows), so that two builds of one commit write the same bytes. The
document under <root> leaves itself out of its files."""
import argparse
import datetime
import fnmatch
import hashlib
import json
import os
import re
import subprocess
import sys

DOCUMENT_NAME = "ladomer.spdx.json"
INSIDE_DEB = "usr/share/doc/ladomer/" + DOCUMENT_NAME
INSIDE_WINDOWS = "licenses/" + DOCUMENT_NAME
NAMESPACE_BASE = "https://ladomer.users.invalid/spdx/"
SUPPLIER = "Organization: Ladomer developers (ladomer@users.invalid)"
# The GCC run-time's licence, and mingw-w64's winpthreads (Debian's copyright file of each).
GCC_RUNTIME = ("gcc-mingw-w64-x86-64-posix-runtime", "GPL-3.0-or-later WITH GCC-exception-3.1",
               ["libstdc++-6.dll", "libgcc_s_seh-1.dll", "libssp-0.dll"])
WINPTHREADS = ("mingw-w64-x86-64-dev", "MIT AND BSD-3-Clause", ["libwinpthread-1.dll"])
QT_LICENSE = "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only"


class Fault(Exception):
    pass


def digest(path: str, kind: str) -> str:
    h = hashlib.new(kind)
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def spdx_id(kind: str, text: str) -> str:
    # SPDX identifiers: letters, digits, dots and hyphens only.
    return f"SPDXRef-{kind}-" + re.sub(r"[^A-Za-z0-9.]+", "-", text).strip("-")


def tree_files(root: str, leave_out: str) -> list[str]:
    found = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            relative = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if relative != leave_out:
                found.append(relative)
    return found


def environment() -> tuple[str, str]:
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
    commit = os.environ.get("LADOMER_SOURCE_COMMIT", "")
    if not epoch.isdigit() or not commit:
        raise Fault("SOURCE_DATE_EPOCH and LADOMER_SOURCE_COMMIT must be set")
    created = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc)
    return created.strftime("%Y-%m-%dT%H:%M:%SZ"), commit


def dpkg_version(package: str) -> str:
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                            capture_output=True, text=True)
    if result.returncode != 0 or not result.stdout:
        raise Fault(f"{package} is not installed, so its version is unknown")
    return result.stdout


class Document:
    def __init__(self, name: str, created: str):
        self.name = name
        self.created = created
        self.packages: list[dict] = []
        self.files: list[dict] = []
        self.relationships: list[dict] = []
        self.license_refs: dict[str, str] = {}

    def relate(self, a: str, kind: str, b: str) -> None:
        self.relationships.append({"spdxElementId": a, "relationshipType": kind,
                                   "relatedSpdxElement": b})

    def package(self, ident: str, name: str, version: str, license: str, **extra) -> str:
        entry = {"name": name, "SPDXID": ident, "versionInfo": version,
                 "downloadLocation": extra.pop("download", "NOASSERTION"),
                 "filesAnalyzed": False, "licenseConcluded": "NOASSERTION",
                 "licenseDeclared": license,
                 "copyrightText": extra.pop("copyright", "NOASSERTION")}
        entry.update(extra)
        self.packages.append(entry)
        return ident

    def file(self, root: str, relative: str, owner: str) -> str:
        path = os.path.join(root, relative)
        ident = spdx_id("File", relative)
        self.files.append({"fileName": "./" + relative, "SPDXID": ident,
                           "checksums": [{"algorithm": kind.upper(),
                                          "checksumValue": digest(path, kind)}
                                         for kind in ("sha1", "sha256")],
                           "licenseConcluded": "NOASSERTION", "copyrightText": "NOASSERTION"})
        self.relate(owner, "CONTAINS", ident)
        return ident

    def write(self, output: str) -> None:
        document = {
            "spdxVersion": "SPDX-2.3", "dataLicense": "CC0-1.0", "SPDXID": "SPDXRef-DOCUMENT",
            "name": self.name, "documentNamespace": "",
            "creationInfo": {"created": self.created,
                             "creators": ["Organization: Ladomer developers",
                                          "Tool: ladomer-sbom"]},
            "packages": self.packages, "files": self.files,
            "relationships": self.relationships,
        }
        if self.license_refs:
            document["hasExtractedLicensingInfos"] = [
                {"licenseId": key, "name": key[len("LicenseRef-"):], "extractedText": text}
                for key, text in sorted(self.license_refs.items())]
        Write(document, output)


def Write(document: dict, output: str) -> None:
    # The namespace must be unique to the document: a hash of everything else in it.
    document["documentNamespace"] = ""
    body = json.dumps(document, indent=2, sort_keys=False)
    unique = hashlib.sha256(body.encode("utf-8")).hexdigest()[:32]
    document["documentNamespace"] = f"{NAMESPACE_BASE}{document['name']}-{unique}"
    with open(output, "w", encoding="utf-8") as out:
        out.write(json.dumps(document, indent=2) + "\n")
    # Its mode goes into the packages: the same whatever the umask.
    os.chmod(output, 0o644)


def ladomer_package(doc: Document, version: str, commit: str) -> str:
    ident = doc.package("SPDXRef-Package-ladomer", "ladomer", version, "MIT",
                        supplier=SUPPLIER, sourceInfo=f"built from the source commit {commit}",
                        copyright="Copyright (c) Ladomer developers",
                        primaryPackagePurpose="APPLICATION")
    doc.relate("SPDXRef-DOCUMENT", "DESCRIBES", ident)
    return ident


def needed_libraries(path: str) -> list[str]:
    result = subprocess.run(["readelf", "-d", path], capture_output=True, text=True)
    if result.returncode != 0:
        return []  # not an ELF file
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", result.stdout)


def package_of_library(name: str) -> str:
    for folder in ("/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib"):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        # dpkg knows a library under the path its package installs, /lib or /usr/lib.
        for candidate in (path, path.replace("/usr/lib/", "/lib/", 1),
                          path.replace("/lib/", "/usr/lib/", 1)):
            result = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True,
                                    text=True)
            if result.returncode == 0:
                return result.stdout.split(":", 1)[0].split(",")[0].strip()
    raise Fault(f"no installed Debian package holds {name}")


def debian_purl(package: str, version: str) -> dict:
    purl = f"pkg:deb/debian/{package}@{version.replace('+', '%2B')}?arch=amd64"
    return {"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
            "referenceLocator": purl}


def package_of_tool(tool: str) -> str:
    # A program's path (the compiler CMake found), or a package's name.
    if "/" not in tool:
        return tool
    path = os.path.realpath(tool)
    result = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    if result.returncode != 0:
        raise Fault(f"no installed Debian package holds {path}")
    return result.stdout.split(":", 1)[0].split(",")[0].strip()


def MakeDeb(args) -> None:
    created, commit = environment()
    leave_out = INSIDE_DEB
    doc = Document(f"ladomer-{args.version}", created)
    ladomer = ladomer_package(doc, args.version, commit)
    depends = set(args.depends)
    for relative in tree_files(args.root, leave_out):
        doc.file(args.root, relative, ladomer)
        for library in needed_libraries(os.path.join(args.root, relative)):
            depends.add(package_of_library(library))
    for tool in sorted({package_of_tool(t) for t in args.build_tool}):
        ident = doc.package(spdx_id("Package-deb-build", tool), tool, dpkg_version(tool),
                            "NOASSERTION", supplier="Organization: Debian",
                            externalRefs=[debian_purl(tool, dpkg_version(tool))])
        doc.relate(ident, "BUILD_TOOL_OF", ladomer)
    for package in sorted(depends):
        version = dpkg_version(package)
        ident = doc.package(spdx_id("Package-deb", package), package, version, "NOASSERTION",
                            supplier="Organization: Debian",
                            externalRefs=[debian_purl(package, version)])
        doc.relate(ladomer, "DEPENDS_ON", ident)
    doc.write(args.output)


def MakeWindows(args) -> None:
    created, commit = environment()
    leave_out = INSIDE_WINDOWS
    doc = Document(f"ladomer-{args.version}-win64", created)
    ladomer = ladomer_package(doc, args.version, commit)
    files = tree_files(args.root, leave_out)
    qt = None
    if any(fnmatch.fnmatch(f, "Qt6*.dll") for f in files):
        with open(args.qt_components, encoding="utf-8") as f:
            components = json.load(f)
        if components["qt6-base"] != args.qt_version:
            raise Fault(f"{args.qt_components} lists what qt6-base {components['qt6-base']} "
                        f"compiles in, not {args.qt_version}: check the list again")
        qt = doc.package(
            "SPDXRef-Package-qt6-base", "Qt (qt6-base)", args.qt_version, QT_LICENSE,
            download=f"https://snapshot.debian.org/package/qt6-base/{args.qt_version}/",
            supplier="Organization: The Qt Company (source as packaged by Debian)",
            sourceInfo=f"built for 64-bit Windows with MinGW-w64 from the Debian source package "
                       f"qt6-base {args.qt_version} by the recipe in licenses/Qt/recipe, "
                       f"with its patch applied",
            copyright="Copyright (C) The Qt Company Ltd. and other contributors")
        doc.relate(ladomer, "DEPENDS_ON", qt)
        doc.license_refs.update(components.get("licenseRefs", {}))
        for component in components["components"]:
            ident = doc.package(spdx_id("Package-qt", component["name"]), component["name"],
                                component["version"], component["license"],
                                sourceInfo=f"{component['source']} of the qt6-base source")
            doc.relate(qt, "CONTAINS", ident)
            for binary in component["in"]:
                if binary in files:
                    doc.relate(spdx_id("File", binary), "STATIC_LINK", ident)
    runtime = {}
    for package, license, names in (GCC_RUNTIME, WINPTHREADS):
        for name in names:
            runtime[name] = (package, license)
    runtime_ids = {}
    for relative in files:
        lower = relative.lower()
        base = os.path.basename(relative)
        if base in runtime:
            package, license = runtime[base]
            if package not in runtime_ids:
                runtime_ids[package] = doc.package(
                    spdx_id("Package-deb", package), package, dpkg_version(package), license,
                    supplier="Organization: Debian",
                    sourceInfo="the MinGW-w64 run-time libraries of Debian's cross-compiler")
                doc.relate(ladomer, "DEPENDS_ON", runtime_ids[package])
            owner = runtime_ids[package]
        elif not lower.endswith((".dll", ".exe")):
            owner = ladomer  # the licences and notices that come with the program
        elif lower == args.program.lower():
            owner = ladomer
        elif qt and (fnmatch.fnmatch(base, "Qt6*.dll") or "/" in relative):
            owner = qt
        else:
            raise Fault(f"{relative}: no known origin for this library")
        doc.file(args.root, relative, owner)
    recipe_patch = [f for f in files if f.startswith("licenses/Qt/recipe/") and
                    f.endswith(".patch.txt")]
    for patch in recipe_patch:
        doc.relate(spdx_id("File", patch), "PATCH_APPLIED", qt)
    doc.write(args.output)


def MakeDeliverable(args) -> None:
    with open(args.document, encoding="utf-8") as f:
        document = json.load(f)
    name = os.path.basename(args.package)
    ident = spdx_id("Package-deliverable", name)
    ladomer = next(p for p in document["packages"] if p["SPDXID"] == "SPDXRef-Package-ladomer")
    document["name"] = name
    document["packages"].insert(0, {
        "name": name, "SPDXID": ident, "versionInfo": ladomer["versionInfo"],
        "packageFileName": name, "downloadLocation": "NOASSERTION", "filesAnalyzed": False,
        "supplier": SUPPLIER,
        "checksums": [{"algorithm": "SHA1", "checksumValue": digest(args.package, "sha1")},
                      {"algorithm": "SHA256", "checksumValue": digest(args.package, "sha256")}],
        "licenseConcluded": "NOASSERTION", "licenseDeclared": "NOASSERTION",
        "copyrightText": "NOASSERTION", "primaryPackagePurpose": "INSTALL"})
    document["relationships"] = [r for r in document["relationships"]
                                 if r["relationshipType"] != "DESCRIBES"]
    document["relationships"][:0] = [
        {"spdxElementId": "SPDXRef-DOCUMENT", "relationshipType": "DESCRIBES",
         "relatedSpdxElement": ident},
        {"spdxElementId": ident, "relationshipType": "CONTAINS",
         "relatedSpdxElement": "SPDXRef-Package-ladomer"}]
    Write(document, args.output)


def license_ids() -> set[str] | None:
    # Debian's node-spdx-license-ids holds the SPDX licence list; without it ids are not checked.
    folder = "/usr/share/nodejs/spdx-license-ids"
    try:
        with open(os.path.join(folder, "index.json"), encoding="utf-8") as f:
            return set(json.load(f))
    except OSError:
        return None


def Check(args) -> list[str]:
    faults: list[str] = []
    try:
        with open(args.document, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as error:
        return [f"not a JSON document: {error}"]
    for key, want in (("spdxVersion", "SPDX-2.3"), ("dataLicense", "CC0-1.0"),
                      ("SPDXID", "SPDXRef-DOCUMENT")):
        if doc.get(key) != want:
            faults.append(f"{key} is {doc.get(key)!r}, not {want!r}")
    if not str(doc.get("documentNamespace", "")).startswith(("https://", "http://")):
        faults.append("no document namespace URI")
    info = doc.get("creationInfo", {})
    if not re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", str(info.get("created"))):
        faults.append(f"creation time {info.get('created')!r} is not SPDX's UTC form")
    if not info.get("creators"):
        faults.append("no creators")
    packages = doc.get("packages", [])
    files = doc.get("files", [])
    ids = ["SPDXRef-DOCUMENT"] + [e.get("SPDXID") for e in packages + files]
    for ident in set(ids):
        if ids.count(ident) > 1:
            faults.append(f"{ident} is used twice")
        if not re.fullmatch(r"SPDXRef-[A-Za-z0-9.-]+", str(ident)):
            faults.append(f"{ident!r} is no SPDX identifier")
    known = set(ids)
    for r in doc.get("relationships", []):
        for end in ("spdxElementId", "relatedSpdxElement"):
            if r.get(end) not in known:
                faults.append(f"relationship {r} names an unknown element")
    described = [r["relatedSpdxElement"] for r in doc.get("relationships", [])
                 if r.get("spdxElementId") == "SPDXRef-DOCUMENT"
                 and r.get("relationshipType") == "DESCRIBES"]
    if not described:
        faults.append("the document describes nothing")
    valid = license_ids()
    refs = {e.get("licenseId") for e in doc.get("hasExtractedLicensingInfos", [])}
    by_id = {p["SPDXID"]: p for p in packages if "SPDXID" in p}
    for p in packages:
        for key in ("name", "SPDXID", "downloadLocation", "versionInfo", "licenseDeclared"):
            if not p.get(key):
                faults.append(f"package {p.get('name')!r} has no {key}")
        expression = p.get("licenseDeclared", "")
        if expression in ("NOASSERTION", "NONE"):
            continue
        tokens = re.findall(r"[A-Za-z0-9.+-]+", expression)
        for before, token in zip([""] + tokens, tokens):
            # An exception follows WITH: the licence list holds licences only.
            if token in ("AND", "OR", "WITH") or before == "WITH":
                continue
            if token.startswith("LicenseRef-"):
                if token not in refs:
                    faults.append(f"{p['name']}: {token} has no extracted licence text")
            elif valid is not None and token not in valid:
                faults.append(f"{p['name']}: {token} is no SPDX licence id")
    owners: dict[str, list[str]] = {}
    for r in doc.get("relationships", []):
        if r.get("relationshipType") == "CONTAINS":
            owners.setdefault(r["relatedSpdxElement"], []).append(r["spdxElementId"])
    listed = {}
    for f in files:
        name = str(f.get("fileName", ""))
        if not name.startswith("./"):
            faults.append(f"file name {name!r} does not start with ./")
        listed[name[2:]] = f
        sums = {c.get("algorithm"): c.get("checksumValue") for c in f.get("checksums", [])}
        path = os.path.join(args.root, name[2:])
        if not os.path.isfile(path):
            faults.append(f"{name} is listed but not shipped")
        else:
            for algorithm in ("SHA1", "SHA256"):
                if sums.get(algorithm) != digest(path, algorithm.lower()):
                    faults.append(f"{name}: the {algorithm} checksum is not the file's")
        holders = [by_id.get(o) for o in owners.get(f.get("SPDXID"), [])]
        if len(holders) != 1 or holders[0] is None:
            faults.append(f"{name} is not in exactly one package")
        elif holders[0].get("versionInfo") in (None, "", "NOASSERTION") or \
                holders[0].get("licenseDeclared") in (None, ""):
            faults.append(f"{name} is in {holders[0]['name']}, which has no version or licence")
    # The document inside the package leaves itself out, and so do those made from it.
    inside = {INSIDE_DEB, INSIDE_WINDOWS}
    for relative in tree_files(args.root, ""):
        if relative not in listed and relative not in inside:
            faults.append(f"{relative} is shipped but not listed")
    if args.deliverable:
        name = os.path.basename(args.deliverable)
        entry = by_id.get(described[0]) if described else None
        if not entry or entry.get("packageFileName") != name:
            faults.append(f"the document does not describe {name}")
        else:
            sums = {c["algorithm"]: c["checksumValue"] for c in entry.get("checksums", [])}
            if sums.get("SHA256") != digest(args.deliverable, "sha256"):
                faults.append(f"the SHA-256 checksum of {name} is not the file's")
    if args.depends is not None:
        by_name = {p["name"]: p for p in packages}
        for alternatives in args.depends.split(","):
            # "pkg (>= v)", or alternatives "a | b": one of them must be there and satisfy it.
            satisfied = False
            for dep in alternatives.split("|"):
                m = re.fullmatch(r"\s*([a-z0-9.+-]+)(?::\w+)?\s*(?:\(([<>=]+)\s*([^)]+)\))?\s*",
                                 dep)
                if not m or m.group(1) not in by_name:
                    continue
                version = by_name[m.group(1)].get("versionInfo", "")
                if not m.group(2):
                    satisfied = True
                else:
                    op = {">=": "ge", "<=": "le", ">>": "gt", "<<": "lt", "=": "eq"}[m.group(2)]
                    satisfied = subprocess.run(["dpkg", "--compare-versions", version, op,
                                                m.group(3).strip()]).returncode == 0
                if satisfied:
                    break
            if not satisfied:
                faults.append(f"the dependency {alternatives.strip()} is not in the document "
                              f"at a version that satisfies it")
    return faults


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    deb = sub.add_parser("deb")
    deb.add_argument("root")
    deb.add_argument("output")
    deb.add_argument("--version", required=True)
    deb.add_argument("--depends", action="append", default=[])
    deb.add_argument("--build-tool", action="append", default=[])
    win = sub.add_parser("windows")
    win.add_argument("root")
    win.add_argument("output")
    win.add_argument("--version", required=True)
    win.add_argument("--program", default="ladomer.exe")
    win.add_argument("--qt-version", default="")
    win.add_argument("--qt-components", default="")
    deliverable = sub.add_parser("deliverable")
    deliverable.add_argument("document")
    deliverable.add_argument("package")
    deliverable.add_argument("output")
    check = sub.add_parser("check")
    check.add_argument("document")
    check.add_argument("root")
    check.add_argument("--deliverable")
    check.add_argument("--depends")
    args = parser.parse_args()
    try:
        if args.command == "deb":
            MakeDeb(args)
        elif args.command == "windows":
            MakeWindows(args)
        elif args.command == "deliverable":
            MakeDeliverable(args)
        else:
            faults = Check(args)
            for fault in faults:
                print(f"FAIL: {args.document}: {fault}")
            return 1 if faults else 0
    except Fault as fault:
        print(f"sbom: {fault}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
