#!/usr/bin/env bash
# Runs one test in folders of its own: an empty home with its config, data, cache and state folders, a runtime
# folder and a folder for temporary files, all removed when the test ends. Tests that run side by side then share
# no settings file, no lock file and no temporary file, and none of them touches the user's.
#   own_folders.sh PROGRAM [ARGUMENT...]
set -uo pipefail

folder=$(mktemp -d "${TMPDIR:-/tmp}/ventrolo-test-XXXXXX") || exit 1
# A check may leave a read-only folder behind; it goes too.
trap 'chmod -R u+rwx "$folder" 2>/dev/null; rm -rf "$folder"' EXIT
mkdir -p "$folder/home/.config" "$folder/home/.local/share" "$folder/home/.local/state" "$folder/home/.cache" \
  "$folder/runtime" "$folder/tmp" || exit 1
# Like /tmp, the temporary folder is open to a test that drops to another user; the runtime folder is private.
chmod 711 "$folder" && chmod 1777 "$folder/tmp" && chmod 700 "$folder/runtime" || exit 1

HOME=$folder/home \
  XDG_CONFIG_HOME=$folder/home/.config \
  XDG_DATA_HOME=$folder/home/.local/share \
  XDG_STATE_HOME=$folder/home/.local/state \
  XDG_CACHE_HOME=$folder/home/.cache \
  XDG_RUNTIME_DIR=$folder/runtime \
  TMPDIR=$folder/tmp \
  "$@"
