#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzing and the sanitizers, in one build folder of their own (build-asan):
#   1. builds with clang, AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage,
#      the fuzzers of tests/fuzz first;
#   2. runs each fuzzer for the given time from its stored corpus (tests/fuzz/corpus/<target>),
#      then merges what it kept, minimised, back into that folder: the normal test suite replays it;
#   3. builds everything else and runs the whole test suite once under both sanitizers.
# A crash, a hang, a memory error or a broken invariant stops the script with the input kept in
# build-asan/artefacts.
#
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#   SECONDS_PER_TARGET  60 by default; 0 skips the fuzzing and only runs the suite
#   TARGET              principal rattache entree parametres_carte demarrage annuaire csv (all by default)
# FUZZ_SANS_SUITE=1 skips step 3.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
duree="${1:-60}"
[ $# -gt 0 ] && shift
cibles=("$@")
[ ${#cibles[@]} -eq 0 ] && cibles=(principal rattache entree parametres_carte demarrage annuaire csv)

# What the project needs, then clang with its sanitizer and libFuzzer runtimes.
bash "$racine/scripts/installe.sh"
if ! command -v clang++ >/dev/null 2>&1 || ! dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q "install ok installed"; then
  echo "Installation de clang et de ses bibliothèques d'exécution (sanitizers, libFuzzer)"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi

construction="$racine/build-asan"
drapeaux="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -fsanitize=fuzzer-no-link"
# Leaks inside the system's libraries (fontconfig, Qt's platform plugins) are not ours.
export LSAN_OPTIONS="suppressions=$racine/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
lanceur=()
command -v ccache >/dev/null 2>&1 && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$racine")}"

cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ "${lanceur[@]}" \
  -DCMAKE_CXX_FLAGS="$drapeaux" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DVENDRELLE_BENCH=OFF

bilan=()
if [ "$duree" -gt 0 ]; then
  # The fuzzers first: they need only the Qt-free libraries.
  cmake --build "$construction" -j "$(nproc)" --target fuzzers
  mkdir -p "$construction/artefacts" "$construction/journaux"
  for cible in "${cibles[@]}"; do
    fuzzer="$construction/fuzz/fuzz_$cible"
    [ -x "$fuzzer" ] || { echo "fuzz.sh : $fuzzer introuvable (le compilateur offre-t-il -fsanitize=fuzzer ?)" >&2; exit 1; }
    stocke="$racine/tests/fuzz/corpus/$cible"
    travail="$construction/corpus/$cible"
    mkdir -p "$stocke" "$travail"
    cp -n "$stocke"/* "$travail"/ 2>/dev/null || true
    journal="$construction/journaux/$cible.txt"
    echo "== fuzz_$cible : $duree s"
    # A single input taking more than 10 s is a hang; the whole run is bounded by the time given.
    "$fuzzer" -max_total_time="$duree" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="$construction/artefacts/$cible-" "$travail" >"$journal" 2>&1 || {
      tail -n 60 "$journal"
      echo "fuzz.sh : fuzz_$cible a trouvé une faute ; l'entrée est dans $construction/artefacts" >&2
      exit 1
    }
    executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$journal" | grep -o '[0-9]*$' || echo "?")
    # The smallest set of inputs that covers as much, back into the tests.
    minimal="$construction/corpus-minimal/$cible"
    rm -rf "$minimal"
    mkdir -p "$minimal"
    "$fuzzer" -merge=1 -max_len=8192 -timeout=10 "$minimal" "$travail" >>"$journal" 2>&1
    # The inputs written by hand keep their names; the fuzzer's own (named by their SHA-1) are replaced.
    find "$stocke" -maxdepth 1 -type f -regextype posix-extended -regex '.*/[0-9a-f]{40}' -delete
    declare -A connus=()
    for f in "$stocke"/*; do [ -f "$f" ] && connus[$(sha1sum <"$f" | cut -d' ' -f1)]=1; done
    for f in "$minimal"/*; do
      [ -f "$f" ] || continue
      [ -n "${connus[$(basename "$f")]:-}" ] || cp "$f" "$stocke"/
    done
    unset connus
    bilan+=("fuzz_$cible : $executions exécutions, $(ls "$stocke" | wc -l) entrées gardées ($(du -sk "$stocke" | cut -f1) Kio)")
  done
fi

if [ "${FUZZ_SANS_SUITE:-0}" != 1 ]; then
  echo "== la suite de tests sous AddressSanitizer et UndefinedBehaviorSanitizer"
  cmake --build "$construction" -j "$(nproc)"
  # The corpus may have just grown: the corpus test reads it at run time.
  (cd "$construction" && QT_QPA_PLATFORM=offscreen ctest -j "$(nproc)" --output-on-failure --timeout 1800)
fi

for ligne in "${bilan[@]}"; do echo "$ligne"; done
