#!/usr/bin/env bash
# Remakes the CSV files of this folder as LibreOffice Calc saves them:
#  - every roster sheet (*.fods) saved in the forms coaches pick: UTF-8,
#    Windows-1252 or UTF-16; comma, semicolon or tab; "Quote all text cells"
#    on or off; and the plain `soffice --convert-to csv`;
#  - the demo team's exports (court-tally --export KIND), opened in Calc and
#    saved back, beside the export itself.
# Needs soffice (Debian: libreoffice-calc-nogui) and a build of the programs
# (BUILD, default build/ at the top of the tree, made here when missing).
# Run it once after changing a sheet; the tests read the committed files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
build="${BUILD:-$root/build}"
# The plain --convert-to form writes Windows-1252 whatever the locale; the
# rest of Calc's output is kept from depending on it all the same.
export LC_ALL=C.UTF-8

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A profile of its own, so that settings of an earlier Calc session change nothing.
calc() {
    soffice "-env:UserInstallation=file://$work/profile" --headless --norestore "$@" >>"$work/soffice.log" 2>&1
}

# The CSV filter's options, token by token (LibreOffice help, "CSV Filter Options"):
#  1 field separator as a character code: 44 comma, 59 semicolon, 9 tab
#  2 text delimiter: 34, the double quote
#  3 character set: 76 UTF-8, 1 Windows-1252, 65535 "Unicode" (UTF-16, little-endian with a byte-order mark)
#  4 first line to read (import only): 1
#  5 column formats (import only): none
#  6 language: 0, the user interface's
#  7 on export "Quote all text cells", on import "Quoted field as text"
#  8 on export numbers as numbers (true), on import "Detect special numbers" (false, the dialog's default)
#  9 "Save cell contents as shown": true, the dialog's default
filter="Text - txt - csv (StarCalc)"
declare -A separator=([comma]=44 [semicolon]=59 [tab]=9)
declare -A charset=([utf8]=76 [cp1252]=1 [utf16]=65535)

# convert OUTDIR IMPORT SAVE FILES...: one Calc run for all the files, read
# with the IMPORT options (none: Calc's own choice) and saved with the SAVE
# ones (none: the plain --convert-to csv); fails unless every file came out.
convert() {
    local out="$1" import="$2" save="$3"
    shift 3
    rm -rf "$out" && mkdir -p "$out"
    calc ${import:+"--infilter=$filter:$import"} --convert-to "csv${save:+:$filter:$save}" --outdir "$out" "$@"
    local file name
    for file in "$@"; do
        name="$(basename "${file%.*}").csv"
        if [ ! -s "$out/$name" ]; then
            echo "make-rosters: Calc wrote no $name (import: ${import:-default}, save: ${save:-default}):" >&2
            cat "$work/soffice.log" >&2
            exit 1
        fi
    done
}

cd "$here"
rm -f ./*.csv
sheets=(*.fods)
for set in utf8 cp1252 utf16; do
    for sep in comma semicolon tab; do
        for quote in false true; do
            form="$set-$sep"
            if [ "$quote" = true ]; then form+="-quoted"; fi
            convert "$work/$form" "" "${separator[$sep]},34,${charset[$set]},1,,0,$quote,true,true" "${sheets[@]}"
            for sheet in "${sheets[@]}"; do
                mv "$work/$form/${sheet%.fods}.csv" "${sheet%.fods}.$form.csv"
            done
        done
    done
done
convert "$work/convert-to-csv" "" "" "${sheets[@]}"
for sheet in "${sheets[@]}"; do mv "$work/convert-to-csv/${sheet%.fods}.csv" "${sheet%.fods}.convert-to-csv.csv"; done

# The demo team of a fixed season, so that its dates stay the same.
if [ ! -x "$build/court-tally" ] || [ ! -x "$build/court-tally-init" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCT_TESTS=OFF >/dev/null
    cmake --build "$build" --target court-tally court-tally-init
fi
"$build/court-tally-init" --demo --season 26 --team "DEMO HIGH" "$work/demo" >/dev/null
# Players whose names and flags the round trip must keep: an apostrophe, a
# hyphen, accented capitals, a letter without a capital in the set, inactive ones.
cat >"$work/added.csv" <<'EOF'
Name,Active
"O'BRIEN, MAGGIE",yes
"SMITH-JONES, TAYLOR",no
"PEÑA, JOSÉ",yes
"MÜLLER, ZOë",yes
"ÅNGSTRÖM, ÅSA",no
"ÇELIK, EMRE",yes
EOF
(cd "$work/demo" && "$build/court-tally" --import-roster "$work/added.csv") >/dev/null
exports=(roster summary stats matches records-ytd records-life boxscore)
for kind in "${exports[@]}"; do
    args=(--export "$kind")
    [ "$kind" = boxscore ] && args+=(--date 09/02/26 --opponent EASTSIDE)
    (cd "$work/demo" && "$build/court-tally" "${args[@]}") >"demo-$kind.export.csv"
    (cd "$work/demo" && "$build/court-tally" "${args[@]}" --decimal-comma) >"demo-$kind.export-decimal-comma.csv"
done
# Opened as the text import dialog offers a UTF-8 file (comma, double quote,
# special numbers not detected) and saved as UTF-8 or as Windows-1252 with a
# comma; a plain --convert-to csv after such an opening would keep UTF-8, as
# Calc saves a CSV in the form it was read in. And the plain --convert-to csv
# of the export as it is: Calc reads a file without a byte-order mark as
# Windows-1252 then, and writes the same bytes back.
opened=()
for kind in "${exports[@]}"; do
    opened+=("$work/demo-$kind.csv")
    cp "demo-$kind.export.csv" "${opened[-1]}"
done
for form in utf8-comma cp1252-comma convert-to-csv; do
    case "$form" in
        utf8-comma) convert "$work/$form" "44,34,76,1,,0,false,false" "44,34,76,1,,0,false,true,true" "${opened[@]}" ;;
        cp1252-comma) convert "$work/$form" "44,34,76,1,,0,false,false" "44,34,1,1,,0,false,true,true" "${opened[@]}" ;;
        convert-to-csv) convert "$work/$form" "" "" "${opened[@]}" ;;
    esac
    for kind in "${exports[@]}"; do mv "$work/$form/demo-$kind.csv" "demo-$kind.calc-$form.csv"; done
done
# The --decimal-comma exports opened as a spreadsheet set to German reads
# them (semicolon, UTF-8, language 1031 for the decimal comma) and saved back
# the same way.
german="59,34,76,1,,1031,false,false"
opened=()
for kind in "${exports[@]}"; do
    opened+=("$work/demo-$kind.csv")
    cp "demo-$kind.export-decimal-comma.csv" "${opened[-1]}"
done
convert "$work/de-semicolon" "$german" "59,34,76,1,,1031,false,true,true" "${opened[@]}"
for kind in "${exports[@]}"; do mv "$work/de-semicolon/demo-$kind.csv" "demo-$kind.calc-de-semicolon.csv"; done

# What the spreadsheet made of each export: whole numbers and fractions as
# numbers, dates as dates, names and other texts whole (check-exports.py).
checked=()
for style in export export-decimal-comma; do
    import="44,34,76,1,,0,false,false"
    [ "$style" = export-decimal-comma ] && import="$german"
    files=()
    for kind in "${exports[@]}"; do files+=("$work/$style/demo-$kind.csv"); done
    mkdir -p "$work/$style"
    for kind in "${exports[@]}"; do cp "demo-$kind.$style.csv" "$work/$style/demo-$kind.csv"; done
    rm -rf "$work/$style-sheets" && mkdir -p "$work/$style-sheets"
    calc "--infilter=$filter:$import" --convert-to fods --outdir "$work/$style-sheets" "${files[@]}"
    for kind in "${exports[@]}"; do checked+=("demo-$kind.$style.csv" "$work/$style-sheets/demo-$kind.fods"); done
done
python3 "$here/check-exports.py" "${checked[@]}"
made=(./*.csv)
echo "made ${#made[@]} CSV files in $here"
