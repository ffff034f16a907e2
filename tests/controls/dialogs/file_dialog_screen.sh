#!/bin/bash
# Shows the open and save dialogs on a virtual X server and answers them with real key events; screenshots go
# to the folder given (default /tmp/file_dialog_screens). Usage: file_dialog_screen.sh BUILD_BIN [SHOTS]
set -euo pipefail
bin=${1:?the bin folder of a build}
shots=${2:-/tmp/file_dialog_screens}
mkdir -p "$shots"
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb :97 -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:97
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/../.." && pwd)/support/leak_suppressions.txt:print_suppressions=0"
sleep 1

wait_for_window() {  # title
  for _ in $(seq 50); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.2
  done
  echo "no window $1" >&2
  return 1
}

type_name_and_enter() {  # window, text
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.5
  xdotool key ctrl+a
  # Letters outside the keyboard map are given a spare key each; a slow reader needs the pause to see it.
  xdotool type --delay 150 "$2"
  sleep 0.3
}

export VENTROLO_SCREEN_FOLDER="$work"
"$bin/test_controls_dialogs" --gtest_filter='FileDialogOnScreen.Saving*' >"$shots/saving.log" 2>&1 &
run=$!
w=$(wait_for_window "Save the report")
xdotool windowsize "$w" 900 640
sleep 0.5
type_name_and_enter "$w" report
import -window root "$shots/1_typed_report.png"
xdotool key Return
w=$(wait_for_window "Save the report")
sleep 0.5
import -window root "$shots/2_reopened_with_size.png"
type_name_and_enter "$w" report
xdotool key Return
sleep 1
import -window root "$shots/3_replace_question.png"
xdotool key Escape        # No: the dialog stays
sleep 0.5
import -window root "$shots/4_after_no.png"
xdotool key Return
sleep 1
xdotool key alt+y         # Yes
wait $run && echo "saving: passed" || echo "saving: FAILED"

"$bin/test_controls_dialogs" --gtest_filter='FileDialogOnScreen.Names*' >"$shots/names.log" 2>&1 &
run=$!
for name in "Отчёт, копия 1" "Σ-Spektrum, Probe 2"; do
  w=$(wait_for_window "Save the report")
  type_name_and_enter "$w" "$name"
  import -window root "$shots/5_typed_$(echo "$name" | cut -c1-1 | od -An -tx1 | tr -d ' \n').png"
  xdotool key Return
  sleep 1
done
wait $run && echo "names: passed" || echo "names: FAILED"
"$bin/test_controls_dialogs" --gtest_filter='FileDialogOnScreen.Panels*' >"$shots/panels.log" 2>&1 &
run=$!
w=$(wait_for_window "Save the report")
sleep 1
import -window root "$shots/6_panels.png"
type_name_and_enter "$w" panels
xdotool key Tab Down      # the type list, one down: Molfiles
sleep 0.5
import -window root "$shots/7_molfile_options.png"
xdotool key Return
wait $run && echo "panels: passed" || echo "panels: FAILED"
cat "$shots/saving.log" "$shots/names.log" "$shots/panels.log"
