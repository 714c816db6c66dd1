#!/usr/bin/env bash
# The renderer's --preset option: factory presets by name, user presets from
# the user's preset folder (a user preset wins over a factory one of the same
# name), and a clear failure for an unknown name.
# Usage: render_presets_test.sh <velmora-render>
set -euo pipefail
render="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Never the real home: the renderer looks for user presets under these.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
presets="$XDG_CONFIG_HOME/Marrowfen/VELMORA/Presets"
mkdir -p "$HOME"

fail() { echo "FAIL: $*"; exit 1; }
run() { "$render" --seconds 0.5 --output "$work/$1.wav" "${@:2}" >/dev/null; }

# A preset file holding the plug-in's default values under the given name.
write_default_preset() {
  cat > "$presets/$1" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<VelmoraPreset version="2" name="$2" category="User"
    mass="0.55" pull="0.5" orbit="280" horizon="1800" mix="1" scEnable="0"
    elasticity="0.3" polarity="0" gravityWidth="0" horizonMode="0" horizonSlope="0"
    detectMode="1" freqSource="1" horizonSource="1" triggerFreq="55" triggerWidth="1"
    followThresh="-50" followRange="40" followRelease="40" followRise="1"
    trackThresh="-60" trackSpeed="16" trackHold="50" scFallback="0"
    alignMode="0" alignPhase="90" alignGuard="1" alignAttack="1" />
XML
}

run defaults --preset "Factory Default"
run hard --preset "Hard Infall"
cmp -s "$work/defaults.wav" "$work/hard.wav" && fail "two different factory presets rendered the same audio"

mkdir -p "$presets"
write_default_preset Mine.vpreset "Mine"
write_default_preset Override.vpreset "Hard Infall"

run mine --preset "Mine"
cmp -s "$work/defaults.wav" "$work/mine.wav" || fail "a user preset with the default values did not sound like \"Factory Default\""

run override --preset "Hard Infall"
cmp -s "$work/defaults.wav" "$work/override.wav" || fail "a user preset did not win over the factory preset of the same name"

if "$render" --seconds 0.5 --output "$work/none.wav" --preset "No Such Preset" 2>"$work/error.txt"; then
  fail "an unknown preset name rendered anyway"
fi
grep -q "No Such Preset" "$work/error.txt" || fail "the error does not name the missing preset"
[ ! -e "$work/none.wav" ] || fail "an unknown preset still wrote an output file"

echo "render presets: all checks passed"
