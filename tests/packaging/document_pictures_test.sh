#!/usr/bin/env bash
# Every picture the user guide and the tutorials show is where they are opened from: the guide's
# beside the guide next to the program in the build tree, the tutorials' among the files the
# launcher puts into the program folder.
#   document_pictures_test.sh PROGRAM_DIR SOURCE_DIR
set -uo pipefail
program_dir=$1
source_dir=$2
failed=0

pictures() { grep -o '<img src="[^"]*"' "$1" | sed 's/<img src="//; s/"$//'; }

for picture in $(pictures "$source_dir/assets/quorvel-guide.html"); do
    if [ ! -f "$program_dir/$picture" ]; then
        echo "the user guide shows $picture, which is not beside it in $program_dir"
        failed=1
    fi
done
copied=$(sed -n 's/^for file in \(.*\); do$/\1/p' "$source_dir/app/quorvel-launcher.sh")
for picture in $(pictures "$source_dir/assets/tutorials.htm"); do
    if ! grep -qw -- "$picture" <<<"$copied"; then
        echo "the tutorials show $picture, which the launcher does not put into the program folder"
        failed=1
    fi
done
exit $failed
