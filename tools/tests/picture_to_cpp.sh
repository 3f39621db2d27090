#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The build's picture compiler on files that are not one full-size still GIF: each is refused with
# one line that names the file and says why, and nothing is written, so that the build stops
# rather than making a program without its picture. A tiny good GIF is compiled, to show that the
# refusals are the files' doing.
#
#   picture_to_cpp.sh TOOL FRAME.gif
set -euo pipefail

tool=$1 frame=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A 1 x 1 GIF with a two-colour table whose one pixel, coded with two-bit LZW, has the index $1.
tiny_gif() {
  local data
  case $1 in
    1) data='\x4c' ;;
    3) data='\x5c' ;;
  esac
  printf "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
  printf "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02$data\x01\x00\x3b"
}

size=$(stat -c %s "$frame")
# The frame's image descriptor follows its header (13 bytes), its 256-colour table (768) and its
# graphic control extension (8).
descriptor=789
head -c $((size / 2)) "$frame" >"$work/cut-short.gif"
echo "not a picture" >"$work/not-a-picture.gif"
{ head -c $((descriptor + 1)) "$frame"; printf '\x01'; tail -c +$((descriptor + 3)) "$frame"; } \
  >"$work/off-the-corner.gif"
{ head -c $((size - 1)) "$frame"; tail -c +$((descriptor + 1)) "$frame"; } >"$work/two-images.gif"
tiny_gif 3 >"$work/outside-the-table.gif"
tiny_gif 1 >"$work/good.gif"

# file | what the one line must say after the file's name
cases=(
  "cut-short.gif|Failed to read from given file"
  "not-a-picture.gif|Data is not in GIF format"
  "off-the-corner.gif|the image does not cover the whole screen"
  "two-images.gif|2 images where one was expected"
  "outside-the-table.gif|a pixel lies outside the colour table"
  "missing.gif|Failed to open given file"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file reason <<<"$entry"
  status=0
  "$tool" "$work/$file" kPicture "$work/$file.cpp" 2>"$work/said" || status=$?
  said=$(cat "$work/said")
  [[ $status -eq 1 ]] || fail "$file: exit status $status, not 1"
  [[ $said == *"$work/$file is no picture ($reason)" && $said != *$'\n'* ]] ||
    fail "$file: said \"$said\""
  [[ ! -e $work/$file.cpp ]] || fail "$file: wrote $file.cpp all the same"
done

"$tool" "$work/good.gif" kPicture "$work/good.cpp" || fail "good.gif: exit status $?"
grep -q 'constinit const PicturePixels kPicture = {' "$work/good.cpp" ||
  fail "good.gif: no kPicture in what was written"

[[ $failures -eq 0 ]] || exit 1
echo "every bad picture refused, the good one compiled"
