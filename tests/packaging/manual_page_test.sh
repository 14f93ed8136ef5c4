#!/usr/bin/env bash
# A program's manual page says what its --help says: the same usage lines (where
# --help has a "Usage:" block) and the same long options, both ways. --version
# names the program and the project's version.
#   manual_page_test.sh PROGRAM PAGE VERSION
set -euo pipefail
program=$1 page=$2 version=$3
name=$(basename "$program")
failed=0
fail() {
    echo "$name: $*" >&2
    failed=1
}

said=$("$program" --version 2>/dev/null)
[ "$said" = "$name $version" ] || fail "--version says \"$said\", not \"$name $version\""

help=$("$program" --help 2>/dev/null)
# Wide enough that every synopsis stays on one line.
text=$(groff -man -Tascii -rLL=300n -P-cbou -ww "$page" 2>&1)
if grep -q '^troff' <<<"$text"; then fail "the page has mistakes: $(grep '^troff' <<<"$text")"; fi

squeeze() { sed -e 's/[[:space:]]\+/ /g' -e 's/^ //' -e 's/ $//' -e '/^$/d'; }

# The usage lines of --help, a line that goes on below joined to it.
help_usage=$(awk -v name="$name" '
    /^Usage:$/ { inside = 1; next }
    inside && /^$/ { exit }
    inside && $1 == name { if (line != "") print line; line = $0; next }
    inside { line = line " " $0 }
    END { if (line != "") print line }' <<<"$help" | squeeze | sort)
if [ -n "$help_usage" ]; then
    page_usage=$(sed -n '/^SYNOPSIS$/,/^[A-Z]/{/^[A-Z]/d;p}' <<<"$text" | squeeze | sort)
    if [ "$help_usage" != "$page_usage" ]; then
        fail "the usage of --help and the SYNOPSIS of $page differ (< --help, > page):"
        diff <(echo "$help_usage") <(echo "$page_usage") >&2 || true
    fi
fi

long_options() { grep -o -e '--[a-z][a-z-]*' | sort -u; }
help_options=$(long_options <<<"$help")
page_options=$(long_options <<<"$text")
for option in $(comm -23 <(echo "$help_options") <(echo "$page_options")); do
    fail "--help names $option, the page does not"
done
for option in $(comm -13 <(echo "$help_options") <(echo "$page_options")); do
    fail "the page names $option, --help does not"
done
exit $failed
