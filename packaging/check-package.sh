#!/usr/bin/env bash
# Makes the Debian package in a build folder and checks it as a distribution
# would: lintian on the package, desktop-file-validate on its menu entries and
# appstreamcli on its metainfo. Anything they report fails the check.
#   packaging/check-package.sh BUILD_FOLDER
set -euo pipefail
cd "${1:?usage: check-package.sh BUILD_FOLDER}"
rm -f quorvel_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
deb=$(echo quorvel_*.deb)
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"

failed=0
# Runs a check; what it says beyond its all-clear is a finding.
check() {
    local said status=0
    said=$("$@" 2>&1) || status=$?
    said=$(grep -v -x -e 'running with root privileges is not recommended!' -e '✔ Validation was successful.' <<<"$said" || true)
    if [ $status -ne 0 ] || [ -n "$said" ]; then
        printf '%s (exit status %d):\n%s\n' "$*" "$status" "$said" >&2
        failed=1
    fi
}
check lintian --tag-display-limit 0 --fail-on error,warning "$deb"
check desktop-file-validate "$contents"/usr/share/applications/*.desktop
check appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
[ $failed -eq 0 ] && echo "$deb: lintian, desktop-file-validate and appstreamcli report nothing"
exit $failed
