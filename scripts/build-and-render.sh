#!/usr/bin/env bash
# Builds Velmora.vst3, installs it in ~/.vst3 (where Linux DAWs look for VST3
# plug-ins) and renders a short demo through the installed bundle:
# a synthetic bass line with a kick pattern on the sidechain -> velmora-demo.wav.
# Extra arguments go to the renderer (see `velmora-render --help`).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/setup-debian.sh"
VELMORA_TARGETS="Velmora_VST3 velmora-render" "$root/scripts/configure.sh"

bundle="$root/build/processor/Velmora_artefacts/Release/VST3/Velmora.vst3"
installed="$HOME/.vst3/Velmora.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$installed"
cp -r "$bundle" "$installed"
echo "Installed $installed"

"$root/build/tools/render/velmora-render" --plugin "$installed" --output "$root/velmora-demo.wav" "$@"
