#!/usr/bin/python3
"""Sets the modes of the members of Debian packages (debian-binary, control.tar.*, data.tar.*) to
rw-r--r--, as dpkg-deb writes them: CPack gives them the modes its temporary files got from the
umask of whoever builds, and two builds under different umasks would differ in those bytes.
    deb-ar-modes.py <package.deb>..."""
import sys

HEADER = 60  # an ar member header: name 16, time 12, owner 6, group 6, mode 8, size 10, magic 2


def main() -> int:
    for path in sys.argv[1:]:
        with open(path, "r+b") as deb:
            if deb.read(8) != b"!<arch>\n":
                print(f"deb-ar-modes: {path} is no ar archive", file=sys.stderr)
                return 1
            offset = 8
            while True:
                deb.seek(offset)
                header = deb.read(HEADER)
                if len(header) < HEADER:
                    break
                if header[58:60] != b"`\n":
                    print(f"deb-ar-modes: {path}: bad member header at {offset}", file=sys.stderr)
                    return 1
                deb.seek(offset + 40)
                deb.write(b"100644  ")
                size = int(header[48:58].decode("ascii").strip())
                offset += HEADER + size + (size & 1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
