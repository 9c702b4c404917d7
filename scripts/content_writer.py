"""Writes a generated content file in the content writer's form (engine/scene/ContentWriter.h).

The form has one writer, the engine's: a document is written here as plain JSON and then rewritten
in place by contentfmt, so a script's files and levelgen's scenes are laid out alike and a check
can compare them byte for byte. contentfmt is taken from $CONTENTFMT, else from the build tree
(build/apps/tools/contentfmt/contentfmt); build it first (cmake --build build --target contentfmt).
With $CONTENT_RAW set, the plain JSON is left as it is (`dirtbike check-content` lays it out
itself through the same writer).
"""
import json
import os
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def contentfmt():
    tool = pathlib.Path(os.environ.get("CONTENTFMT", ROOT / "build/apps/tools/contentfmt/contentfmt"))
    if not tool.is_file():
        sys.exit(f"{tool}: no contentfmt (build it, or name it in CONTENTFMT); nothing written")
    return tool


def out_root():
    """Where the content goes: $CONTENT_OUT (a check writes to a scratch folder), else content/."""
    return pathlib.Path(os.environ.get("CONTENT_OUT", ROOT / "content"))


def write(path, doc):
    """Writes `doc` to `path` (made with its folders) in the content writer's form."""
    raw = bool(os.environ.get("CONTENT_RAW"))
    tool = None if raw else contentfmt()
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc) + "\n")
    if tool:
        subprocess.run([str(tool), str(path)], check=True)
