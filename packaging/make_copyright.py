"""Writes the package's copyright file: our own part, then the license texts of the two
embedded font faces, taken from the copyright files of the Debian packages they come from."""
import sys


def paragraphs(path):
    with open(path, encoding="utf-8") as f:
        return [p.strip("\n") for p in f.read().split("\n\n") if p.strip()]


def license_paragraph(path, name):
    """The stand-alone paragraph that holds a license's text, or the Files paragraph that does."""
    for p in paragraphs(path):
        first = p.splitlines()[0]
        if first == f"License: {name}" or (p.startswith("Files: *") and f"\nLicense: {name}\n" in p):
            lines = p.splitlines()
            start = next(i for i, line in enumerate(lines) if line.startswith("License:"))
            return "\n".join(lines[start:])
    sys.exit(f"{path}: no license text for {name}")


def main():
    ours, noto, dejavu, out = sys.argv[1:5]
    with open(ours, encoding="utf-8") as f:
        text = f.read().rstrip("\n") + "\n\n"
    text += license_paragraph(noto, "SIL-1.1") + "\n\n"
    text += license_paragraph(dejavu, "bitstream-vera") + "\n"
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
