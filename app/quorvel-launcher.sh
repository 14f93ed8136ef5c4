#!/bin/bash
# Starts Quorvel in the user's program folder, which holds the macro library
# and the settings. The first start creates it and puts the shipped files in.
set -e
here=$(dirname "$(readlink -f "$0")")
program="$here/../libexec/quorvel/quorvel"
case "${1:-}" in
    -h | --help | --help-all | -v | --version) exec -a quorvel "$program" "$@" ;;
esac
shipped="$here/../share/quorvel"
folder="${XDG_DATA_HOME:-$HOME/.local/share}/quorvel"
mkdir -p "$folder"
for file in quorvel.cfg tutorials.htm open-sdl.png; do
    if [ ! -e "$folder/$file" ] && [ -e "$shipped/$file" ]; then
        cp "$shipped/$file" "$folder/$file"
    fi
done
cd "$folder"
exec -a quorvel "$program" "$@"
