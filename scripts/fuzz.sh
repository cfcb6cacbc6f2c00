#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and sanitizers into build-fuzz/ and runs each
# for the given number of seconds (default 60). Corpora grow in build-fuzz/corpus/<target>,
# seeded from the tests' data folders; a crash, hang (over 10 s) or leak leaves its input in
# build-fuzz/artifacts/<target>/ and makes the script fail.
#   scripts/fuzz.sh [seconds] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
# Absolute, since a target may change its working folder (the IVEX commands write their lists there).
build="$(realpath -m "${ZX_FUZZ_BUILD_DIR:-build-fuzz}")"
command -v clang++ >/dev/null || apt-get install -y clang
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZX_FUZZ=ON >/dev/null
cmake --build "$build" -j "${ZX_FUZZ_JOBS:-$(nproc)}" --target zx_fuzz

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_archive fuzz_legacy_blocks fuzz_legacy_circuit fuzz_circuit_text fuzz_project_text fuzz_token_round_trip
                                     fuzz_expression fuzz_parameter_expression fuzz_dialect fuzz_settings
                                     fuzz_numbers fuzz_spice_deck fuzz_control_line fuzz_plot_data
                                     fuzz_chart_file fuzz_netlist_nodes fuzz_meter_blocks fuzz_pld_equations
                                     fuzz_pld_sources fuzz_symbol_text fuzz_subckt_text fuzz_two_port_table
                                     fuzz_eagle_sheet fuzz_test_vectors fuzz_model_text fuzz_cadstar_design
                                     fuzz_cadstar_net fuzz_cadstar_component fuzz_memory_contents
                                     fuzz_pwl_corners fuzz_deck_files fuzz_deck_library fuzz_symbol_record
                                     fuzz_spice_text fuzz_process_model_text fuzz_poly_conversion
                                     fuzz_part_file fuzz_logic_library fuzz_eagle_library_text
                                     fuzz_ivex_part_file fuzz_package_list fuzz_cadstar_library_text)

# Seed folders per target (missing folders are skipped).
seeds() {
  case "$1" in
    fuzz_archive) echo Skemora/parts/tests/data/damaged Skemora/objectmodel/tests/data Skemora/connectivity/tests/data \
                       Skemora/behaviors/tests/legacy/data Skemora/connectivity/tests/legacy/data \
                       Skemora/connectivity/legacy/tests/data ;;
    fuzz_legacy_blocks) echo Skemora/connectivity/tests/legacy/data/blocks Skemora/connectivity/legacy/tests/data/blocks ;;
    fuzz_legacy_circuit) echo Skemora/document_editing/tests/legacy/data Skemora/document_editing/tests/legacy/data/damaged ;;
    fuzz_circuit_text) echo Skemora/objectmodel/tests/data Skemora/partsdb/tests/data ;;
    fuzz_project_text) echo main/parsetree/tests/data ;;
    fuzz_spice_deck) echo main/core/tests/data ;;
    fuzz_netlist_nodes) echo main/core/tests/data engine_api/dialect/tests/data/decks ;;
    fuzz_chart_file) echo main/charts/tests/data ;;
    fuzz_meter_blocks) echo fuzz/seeds/meter_blocks main/parsetree/tests/data ;;
    fuzz_symbol_text) echo GlyfedX/text/tests/data GlyfedX/graphics/tests/data ;;
    fuzz_subckt_text) echo fuzz/seeds/subckt_text ;;
    fuzz_two_port_table) echo fuzz/seeds/two_port_table ;;
    fuzz_eagle_sheet) echo fuzz/seeds/eagle_sheet ;;
    fuzz_test_vectors) echo fuzz/seeds/test_vectors ;;
    fuzz_cadstar_net) echo fuzz/seeds/cadstar_net ;;
    fuzz_cadstar_component) echo fuzz/seeds/cadstar_component ;;
    fuzz_memory_contents) echo fuzz/seeds/memory_contents ;;
    fuzz_pwl_corners) echo fuzz/seeds/pwl_corners ;;
    fuzz_deck_files) echo fuzz/seeds/deck_files ;;
    fuzz_deck_library) echo main/core/tests/data/decks ;;
    fuzz_part_file) echo fuzz/seeds/part_file ;;
    fuzz_logic_library) echo fuzz/seeds/logic_library ;;
    fuzz_eagle_library_text) echo fuzz/seeds/eagle_library_text ;;
    fuzz_ivex_part_file) echo fuzz/seeds/ivex_part_file ;;
    fuzz_cadstar_library_text) echo fuzz/seeds/cadstar_library_text ;;
    fuzz_dialect) echo engine_api/dialect/tests/data engine_api/dialect/tests/data/decks ../shared/engine-dialect-decks ;;
    *) ;;
  esac
}
inline_seeds() {
  case "$1" in
    fuzz_token_round_trip) printf '%s\n' 'R1' 'my part' 'Q1 (+5V)' 'a )b' 'C:\x\y' ;;
    fuzz_expression) printf '%s\n' '2*gain' 'db(alpha/beta)' 'sqrt(alpha^2+beta^2)' 'if(alpha>1,2,3)' '1k*(2+3)' ;;
    fuzz_parameter_expression) printf '%s\n' 'Rload*2' '{gain/3}' 'pi' 'pow(2,3)' '1k+-2' ;;
    fuzz_settings) printf '%s\n' '[Section]' 'Key=1' 'Real=1.5' 'Bin=0a0b' ;;
    fuzz_numbers) printf '%s\n' '1.5k' '10Meg' '1M' '2.2u' '1e-3' '1,5' '-.5e+2mil' ;;
    fuzz_control_line) printf '%s\n' 'C1n 1u 0 10n uic' 'AV1 0 5 1 V2 0 1 0.5' 'Bdec 10 1 1Meg' \
                         'Hv(out,in) vin dec 10 1 1k' 'Iv(5) vin' 'Gv(out) 1k' 'Kdc v(2) V1 0 5 1' ;;
    fuzz_plot_data) printf '%s\n' 'time v(out)' '; comment' 't a b ; c' '+1.000m +500.000m' '1,2 3 4 5m' ;;
    fuzz_pld_equations) printf '%s\n' '0Y = A * B + C' '1Y1 /Y2 = !(A & B) :+: C;' '0Q1 := (A # B) $ /C' \
                          '1Y =>' '0Y = A ; B = C' ;;
    fuzz_model_text) printf '%s\n' '.model RM R(rsh=1 tc1=0.1 tc2=0)' '.model CM C cj=1p narrow=0.1' \
                       '.model LM L(ind=1' '.model R1 r level=2 (res=1k)' '.model X C(cap=)' ;;
    fuzz_cadstar_design) printf '%s\n' 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA' \
                           'B\001R1\003RES\001\000\002\005value\0031k ' ;;
    fuzz_deck_library) printf '%s\n' '.model qn npn(bf=100 is=1e-14)' '.include lib.lib' '.include "lib.lib"' \
                         '.subckt amp in out' '+ bf=50' ;;
    fuzz_spice_text) printf '%s\n' 'E1 3 0 POLY(2) 1 0 2 0 0 1 1' 'G1 3 0 POLY (2) (1,0) (2,0) 0 1 1' \
                       '.model d1 d(is=1e-14' '+ rs=10)' "(name 'two words')" 'X1 a b sub ; note' 'a {b c} d' ;;
    fuzz_process_model_text) printf '%s\n' '.model Q1 NPN (BF=100 IS=1E-14)' '.model m1 nmos level=3 vto=0.7 pmos' \
                       '.model d1 d is=1e-14 mfg=acme' '.model s1 vswitch(ron=1 roff=1meg von=1 voff=0)' \
                       '.model w1 iswitch(ion=2m ioff=0)' 'q1 npn bf 100 +' ;;
    fuzz_poly_conversion) printf '%s\n' 'E1 1 0 POLY(2) 3,0 4,0 0 1 -2 0.5k' 'F1 1 0 POLY(1) Vsense 0 2meg' \
                            'G1 0 2 POLY(3) (1,0) (2,0) (3,0) 0 1 1 1 1 {g} 2mil' \
                            '* .model s1 vswitch(ron=1 roff=1meg von=1 voff=0)' '.model s1 SW ron=1 VT=1 VH=0' \
                            '* old-style' ;;
    fuzz_pld_sources) printf '%s\n' '0A B / Y' '1.i 2' '2CHIP T PAL16R4' '3%EQUATION' '2EQUATIONS' ;;
    *) ;;
  esac
}

failed=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  artifacts="$build/artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  for d in $(seeds "$t"); do
    [ -d "$d" ] && find "$d" -maxdepth 1 -type f -size -64k -exec cp -n {} "$corpus/" \;
  done
  i=0
  while IFS= read -r line; do
    i=$((i + 1))
    printf '%s' "$line" > "$corpus/inline-$i"
  done < <(inline_seeds "$t")
  echo "== $t (${seconds}s)"
  if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
       -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" > "$build/$t.log" 2>&1; then
    failed=1
    echo "   found a fault: see $build/$t.log and $artifacts/"
    grep -m3 -E 'ERROR|SUMMARY' "$build/$t.log" || true
  else
    grep -m1 -E 'stat::number_of_executed_units' "$build/$t.log" || true
  fi
done
exit "$failed"
