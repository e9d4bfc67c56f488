#!/usr/bin/env bash
# The window host under a virtual X display, driven as a person would: the window opens and
# takes typed keys, F12 saves a screenshot equal to the headless picture of the same keys, the
# waiting program idles without spinning, "a" and closing the window end it with status 0,
# SIGTERM ends it with 143; in Russian it takes Cyrillic letters and the commands "ф", "ы", "в";
# --lesson critical opens the critical-angle lesson; full-width digits are digits.
# The title says for a while where F12 saved the picture, or why it could not, then is the usual
# title again. Keys by place: in Russian the keys at the places of Latin a, s and d type ф, ы,
# в whatever the layout types there; in Kazakh the number row types digits and the key right
# of the bottom row the decimal comma. (The virtual display keeps its US layout whatever
# setxkbmap asks, so the keys at those places type Latin letters here: the window must put
# the language's letters in their place. The unit test of keys_by_place covers the layouts.)
# An event SDL sends to wake itself that reaches the server after the window has gone is no
# error that ends the program.
# Usage: tests/window/window_test.sh path/to/refraction path/to/close_window
#        path/to/sent_to_closed_window
set -euo pipefail
binary=$(realpath "$1")
close_window=$(realpath "$2")
sent_to_closed_window=$(realpath "$3")
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window test: FAILED: $*"; exit 1; }

# The server picks a free display number and writes it to the pipe, once it is ready.
exec {display_pipe}<> <(:)
Xvfb -displayfd "$display_pipe" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$display_pipe" display_number || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display_number"

start_program() {
  (cd "${start_in:-$work}" && exec "$binary" "$@") &
  program_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^refraction$' | head -n 1) ||
    fail "no window appeared"
  xdotool windowfocus --sync "$window"
}

# Waits for the program to end and checks its exit status.
expect_end() {
  local expected=$1 what=$2 status=0
  timeout 5 tail --pid="$program_pid" -f /dev/null || fail "$what did not end the program"
  wait "$program_pid" || status=$?
  program_pid=""
  [[ $status -eq $expected ]] || fail "$what ended with status $status, not $expected"
  passed=$((passed + 1))
}

# Types each answer and Enter.
answer() {
  for typed in "$@"; do
    xdotool type --delay 30 "$typed"
    xdotool key Return
  done
}

# Presses F12 and checks that the window's picture (screenshot number N) equals the headless
# picture of the same keys. Usage: window_shows N KEYS WHAT [PROGRAM OPTIONS...]
window_shows() {
  local number=$1 keys=$2 what=$3
  shift 3
  local shot
  shot=$(printf '%s/refraction-%04d.png' "$work" "$number")
  xdotool key F12
  for _ in $(seq 50); do [[ -f "$shot" ]] && break; sleep 0.1; done
  [[ -f "$shot" ]] || fail "F12 saved no screenshot ($what)"
  "$binary" "$@" --headless --keys "$keys" --screenshot "$work/headless.png"
  cmp -s "$shot" "$work/headless.png" || fail "$what: the window's picture differs from the headless one"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

passed=0
"$sent_to_closed_window" || fail "an event sent to a closed window ended the program with status $?"
passed=$((passed + 1))

start_program
answer 10 2
# The angle with keys that have no character: a rub-out, and three typed as code 0.
xdotool type --delay 30 9
xdotool key --delay 30 Left
xdotool type --delay 30 3
xdotool key --delay 30 Up F1 Home
xdotool type --delay 30 0
xdotool key Return
sleep 1
window_shows 1 $'10\n2\n9{Left}3{Up}{F1}{Home}0\n' "typed keys"
passed=$((passed + 1))

# Waits until the window's title is the one expected, or begins so (the title comes back by
# itself). Usage: expect_title TITLE WHAT [PREFIX]
expect_title() {
  local title=""
  for _ in $(seq 100); do
    title=$(xdotool getwindowname "$window")
    [[ $title == "$1" || (-n ${3:-} && $title == "$1"*) ]] && return 0
    sleep 0.1
  done
  fail "$2: the title is '$title', not '$1'"
}
expect_title "refraction: screenshot saved as refraction-0001.png" "F12"

before=$(cpu_ticks "$program_pid")
sleep 5
after=$(cpu_ticks "$program_pid")
ticks_per_second=$(getconf CLK_TCK)
idle_percent=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN {printf "%.2f", 100 * t / (5 * hz)}')
echo "window test: idle CPU while waiting for a command, the title saying where F12 saved: ${idle_percent}%"
awk -v p="$idle_percent" 'BEGIN {exit !(p < 1)}' || fail "idle CPU ${idle_percent}% is 1% or more"
passed=$((passed + 1))
# The title's message went while the program slept (the five seconds above held it).
expect_title "refraction" "a while after F12"
passed=$((passed + 1))

xdotool key a
expect_end 0 '"a"'

# In Russian: a Cyrillic letter reaches the line (then is rubbed out), "в" is "d", "ы" is "s"
# and "ф" is "a".
start_program --language ru
answer 10 2
xdotool type --delay 30 "ж"
sleep 0.3
window_shows 2 $'10\n2\nж' "a Cyrillic letter in Russian" --language ru
xdotool key BackSpace
answer 30
xdotool type --delay 30 "в"
answer 45
sleep 1
window_shows 3 $'10\n2\nж{Backspace}30\nd45\n' '"в" as "d" in Russian' --language ru
xdotool type --delay 30 "ы"
sleep 0.5
window_shows 4 $'10\n2\nж{Backspace}30\nd45\ns' '"ы" as "s" in Russian' --language ru
passed=$((passed + 1))
answer 10 2 30
sleep 0.5
xdotool type --delay 30 "ф"
expect_end 0 '"ф" in Russian'

# Keys by place, at the angle prompt: the places of Latin a, s and d type the Russian
# keyboard's ф, ы, в (the layout's a, s, d go); in Kazakh, the number row types digits and the
# key right of the bottom row the decimal comma. X keycodes name the places: 38, 39 and 40 are
# a, s and d, 10 to 19 the number row, 61 the key right of the bottom row.
start_program --language ru
answer 10 2
xdotool key --delay 30 38 39 40
sleep 0.3
window_shows 5 $'10\n2\nфыв' "the keys at the places of a, s, d in Russian" --language ru
xdotool key --delay 30 BackSpace BackSpace BackSpace
answer 30
xdotool key 39
answer 10 2 30
xdotool key 38
expect_end 0 'the key at the place of "a" in Russian'
start_program --language kk
xdotool key --delay 30 10 19 Return 11 Return 13 61 14
sleep 0.3
window_shows 6 $'10\n2\n4,5' "the number row and the decimal comma by place in Kazakh" --language kk
kill -TERM "$program_pid"
expect_end 143 "SIGTERM in Kazakh"

# The critical-angle lesson in the window: glass to air, totally reflected, then "a".
start_program --lesson critical
answer 9 10 40
sleep 0.3
window_shows 7 $'9\n10\n40\n' "the critical-angle lesson" --lesson critical
xdotool key a
expect_end 0 '"a" in the critical-angle lesson'

# Full-width digits, as an input method types them (in the wide pseudo-language, whose texts
# are all wide characters), are the digits.
start_program --language pseudo-wide
answer "１０" "２"
xdotool type --delay 30 "３０"
sleep 0.3
window_shows 8 $'10\n2\n30' "full-width digits typed" --language pseudo-wide
xdotool key Return
sleep 0.3
xdotool key a
expect_end 0 '"a" after full-width digits'

# Where the picture cannot be saved, the title says why.
mkdir "$work/gone"
start_in="$work/gone" start_program
rmdir "$work/gone"
xdotool key F12
expect_title "refraction: screenshot not saved: " "F12 where no file can be made" prefix
expect_title "refraction" "a while after F12 failed"
kill -TERM "$program_pid"
expect_end 143 "SIGTERM after F12 failed"

start_program
"$close_window" "$window"
expect_end 0 "closing the window"

start_program
kill -TERM "$program_pid"
expect_end 143 SIGTERM

echo "window test: all $passed checks passed"
