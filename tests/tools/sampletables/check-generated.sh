#!/bin/sh
# Runs the sample table generator into a fresh folder and compares what it
# writes with the committed table sources: a hand edit of a source, a file
# the generator no longer writes, or an edit of the generator not run again
# all fail here.
set -eu
generator=$1
resources=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$generator" "$out"
if ! diff -r "$out/tables" "$resources/tables" || ! diff "$out/tables.manifest" "$resources/tables.manifest"; then
  echo "the committed table sources differ from what $generator writes: edit the script and run it again"
  exit 1
fi
