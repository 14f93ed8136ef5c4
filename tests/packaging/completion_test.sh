#!/usr/bin/env bash
# quorvel-cli's bash completion, as bash-completion loads it: commands, options,
# values and library entry names (blanks and all) from the program folder.
#   completion_test.sh QUORVEL_CLI COMPLETION_FILE
set -uo pipefail
cli=$(realpath "$1")
completion=$2
failed=0
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion || exit 1
# shellcheck source=/dev/null
source "$completion" || exit 1
PATH="$(dirname "$cli"):$PATH"

mkdir -p "$folder/own" "$folder/data/quorvel" "$folder/sdl dir"
printf '%s\r\n' '[AIRCRAFT]' 'Gear Down:0BC8:Range:0:100' 'Gear Up:0BC8:Range:0:0' "Pilot's Door:0BC8:And:0004:0" \
    'Smoke(Special):1234:SPECIALR:1:5' '[SCENERY]' 'Night Lights:028C:Range:1:2' '[TIMERS]' 'Blink 1s(Timer):FF:Range:60:100' \
    >"$folder/own/quorvel.cfg"
printf '%s\r\n' '[AIRCRAFT]' 'Beacon:0BC8:Range:0:100' '[SCENERY]' '[TIMERS]' >"$folder/data/quorvel/quorvel.cfg"
export XDG_DATA_HOME="$folder/data"

# What completing the last of the words offers, one a line, sorted.
offers() {
    local COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMP_LINE="$*" COMP_POINT COMPREPLY=()
    COMP_POINT=${#COMP_LINE}
    _quorvel_cli
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort
}

# expect "OFFER|OFFER|..." WORD... : completing the words offers exactly these.
expect() {
    local wanted got
    wanted=$(tr '|' '\n' <<<"$1" | sed '/^$/d' | sort)
    shift
    got=$(offers "$@")
    if [ "$wanted" != "$got" ]; then
        printf 'completing "%s" offers\n%s\nnot\n%s\n\n' "$*" "$got" "$wanted" >&2
        failed=1
    fi
}

own=(quorvel-cli --dir "$folder/own")
cases() {
    expect "build" quorvel-cli bu
    expect "list|build|import|disasm|patch|run|--dir|--help|--version" quorvel-cli ""
    expect "list|build|import|disasm|patch|run" "${own[@]}" ""
    expect "aircraft|scenery" quorvel-cli build ""
    expect "" quorvel-cli build aircraft ""
    # Names from the program folder: --dir's, else the one quorvel works in.
    expect "Beacon" quorvel-cli build aircraft Cub ""
    expect "Gear Down|Gear Up|Pilot's Door|Smoke(Special)|Night Lights|Blink 1s(Timer)" "${own[@]}" build aircraft Cub ""
    expect "Night Lights|Blink 1s(Timer)" "${own[@]}" build scenery Field ""
    expect "Gear Down|Gear Up" "${own[@]}" build aircraft Cub Ge
    expect "Gear Down" "${own[@]}" build aircraft Cub 'Gear\ D'
    expect "Gear Down" "${own[@]}" build aircraft Cub '"Gear D'
    expect "Pilot's Door" "${own[@]}" build aircraft Cub "Pilot\\'"
    expect "--no-send|--no-register|--false|--limits|--from" "${own[@]}" build aircraft Cub 'Gear Down' --
    expect "" "${own[@]}" build aircraft Cub Lights --limits ""
    expect "" "${own[@]}" build aircraft Cub Lights --limits 1 ""
    expect "Night Lights" "${own[@]}" build aircraft Cub Lights --limits 1 2 Ni
    expect "special|travel" "${own[@]}" patch ""
    expect "Smoke(Special)" "${own[@]}" patch special ""
    expect "rudder|elevator|ailerons|flaps|spoilers|gear|props" quorvel-cli patch travel ""
    expect "--travel|--speed|--model" quorvel-cli patch travel gear -
    expect "90|45|22|11" quorvel-cli patch travel gear --travel ""
    expect "1/4|1/2|1|2" quorvel-cli patch travel props --speed ""
    expect "--model" "${own[@]}" patch special 'Smoke(Special)' --
    expect "$folder/sdl dir" quorvel-cli disasm "$folder/sd"
    expect "$folder/sdl dir" quorvel-cli --dir "$folder/sd"
    expect "$folder/sdl dir" quorvel-cli run "$folder/sd"
    expect "--set|--ticks|--kind" quorvel-cli run AIR_Tail.sdl --
    expect "$folder/sdl dir" quorvel-cli import "$folder/sd"
    expect "--kind" quorvel-cli import AIR_Tail.sdl --
    expect "aircraft|scenery" quorvel-cli import AIR_Tail.sdl --kind ""
    expect "" quorvel-cli run AIR_Tail.sdl --set ""
    expect "aircraft|scenery" quorvel-cli run AIR_Tail.sdl --ticks 40 --kind ""
    # No library: no names, no noise.
    expect "" quorvel-cli --dir "$folder/none" build aircraft Cub ""
}
cases

# Every command and option of --help is offered somewhere.
help=$("$cli" --help)
commands=$(awk '/^Usage:$/ { inside = 1; next } inside && /^$/ { exit }
    inside && $1 == "quorvel-cli" { i = 2; if ($2 == "[--dir") i = 4; if ($i !~ /^-/) print $i }' <<<"$help" | sort -u)
for command in $commands; do
    offers quorvel-cli "" | grep -qx -- "$command" || {
        echo "--help names the command $command, the completion does not offer it" >&2
        failed=1
    }
done
for option in $(grep -o -e '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -q -e "$option\\b" "$completion" || {
        echo "--help names $option, the completion does not" >&2
        failed=1
    }
done

[ $failed -eq 0 ] && echo "completion: all cases offered what they should"
exit $failed
