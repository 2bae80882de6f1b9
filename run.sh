#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and opens a project: the one given, or the
# bundled example.
set -euo pipefail

usage="Usage: ./run.sh [project.jlpx]"
if [ $# -gt 1 ]; then
    echo "$usage" >&2
    exit 2
fi

project=""
if [ $# -eq 1 ]; then
    if [ ! -f "$1" ]; then
        echo "No such project file: $1" >&2
        echo "$usage" >&2
        exit 1
    fi
    project=$(realpath -- "$1")
fi

cd "$(dirname "$0")"

# Packages first: the advice below names xvfb-run, which they bring.
./scripts/install-deps

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DJACKLOOM_BUILD_TESTS=OFF -DJACKLOOM_BUILD_BENCH=OFF
cmake --build build-release -j "$(nproc)"

# Qt would only end in a platform-plugin error without a display; say what to do instead.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Jackloom Viewer needs a graphical display, and none was found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "It is built; run it from a desktop session, or under a virtual display:  xvfb-run ./run.sh [project.jlpx]" >&2
    exit 1
fi

if [ -z "$project" ]; then
    project=build-release/examples/studio.jlpx
    if [ ! -f "$project" ]; then
        echo "The example project $project was not built; opening the viewer without a project." >&2
        project=""
    fi
fi

exec build-release/jackloom-viewer ${project:+"$project"}
