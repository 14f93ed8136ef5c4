#!/usr/bin/env bash
# Sets up, builds and runs Quorvel on Debian.
#   ./build.sh run    install what is missing, build, start quorvel in the user's program folder
#   ./build.sh test   install what is missing, build, check formatting and clang-tidy, run every test
#                     (the core also under AddressSanitizer and UndefinedBehaviorSanitizer), make the
#                     Debian package and check it with lintian, desktop-file-validate and appstreamcli;
#                     then what ./build.sh windows does
#   ./build.sh windows  install what is missing, cross-build the core and quorvel-cli for Windows, run
#                     their tests under Wine and pack quorvel-cli.exe in a zip
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libbenchmark-dev clang-format clang-tidy
          clang libclang-rt-14-dev xdg-utils xvfb xauth xdotool imagemagick
          dpkg-dev file lintian desktop-file-utils appstream groff-base bash-completion)

# Windows: the Qt-free layers, quorvel-cli and their tests cross-built with MinGW-w64 and run
# under Wine, headless; quorvel-cli.exe is packed with its documents in a zip for users.
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 zip)
packages+=("${windows_packages[@]}")

test_on_windows() {
    local started=$SECONDS
    cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DQUORVEL_WITH_WINDOWS=OFF -DQUORVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build-windows
    # A prefix of its own; no prompt for the .NET and HTML runtimes, which nothing here uses.
    export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # One server for the whole stage, ended however it ends: a program started as the previous one's
    # server shuts down may meet it on its way out ("wine client error").
    mkdir -p "$WINEPREFIX"  # the server starts in it; wineboot fills it on the first run
    wineserver --persistent
    trap 'wineserver --kill 2>/dev/null || true' EXIT
    wineboot --init >/dev/null 2>&1
    ctest --test-dir build-windows --output-on-failure
    if [ -x build/cli/quorvel-cli ]; then
        tests/cli/windows_parity_test.sh build/cli/quorvel-cli build-windows/cli/quorvel-cli.exe assets/quorvel.cfg \
            build-windows/parity
    fi
    pack_windows_cli build-windows
    echo "Windows build and tests: $((SECONDS - started)) s"
}

# build-windows/quorvel-cli-VERSION-windows.zip: the program, the README, its manual page as text
# and the shipped library, with CR LF line ends where Notepad reads them.
pack_windows_cli() {
    local build=$1 version stage
    version=$(sed -n 's/^project(Quorvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    stage="$build/quorvel-cli-$version-windows"
    rm -rf "$stage" "$stage.zip"
    mkdir -p "$stage"
    x86_64-w64-mingw32-strip -o "$stage/quorvel-cli.exe" "$build/cli/quorvel-cli.exe"
    sed 's/$/\r/' README.md >"$stage/README.txt"
    groff -man -Tascii -P-cbou "$build/packaging/man/quorvel-cli.1" | sed 's/$/\r/' >"$stage/quorvel-cli.txt"
    cp assets/quorvel.cfg "$stage/quorvel.cfg"
    (cd "$build" && zip -q -X -r "$(basename "$stage").zip" "$(basename "$stage")")
    echo "$stage.zip"
}

install_missing_packages() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

build() {
    cmake -S . -B build -G Ninja -DQUORVEL_WITH_WINDOWS=ON -DQUORVEL_SANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build
}

# Each libFuzzer target for a short, fixed-seed run over its seed corpus; a
# crash, a sanitizer report, a leak or a hang fails the test.
fuzz_briefly() {
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUORVEL_WITH_WINDOWS=OFF -DQUORVEL_FUZZ=ON \
        -DQUORVEL_BENCH=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build-fuzz
    for seeds in "$PWD"/fuzz/corpus/*/; do
        local target
        target=$(basename "$seeds")
        mkdir -p "$PWD/build-fuzz/corpus/$target"
        echo "fuzz_$target"
        "build-fuzz/fuzz/fuzz_$target" -seed=1 -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$PWD/build-fuzz/" "$PWD/build-fuzz/corpus/$target" "$seeds" 2>&1 | tail -n 3
        [ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
    done
}

case "${1:-}" in
    run)
        install_missing_packages
        build
        cmake --install build --prefix build/stage >/dev/null
        exec build/stage/bin/quorvel
        ;;
    test)
        install_missing_packages
        clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h')
        build
        sources="$PWD/(core|sdl|editors|motions|model|widgets|app|cli)/"
        run-clang-tidy -p build -quiet "$sources" >build/clang-tidy.log 2>&1
        if sed 's/\x1b\[[0-9;]*m//g' build/clang-tidy.log | grep -E "^$sources.*(warning|error):"; then exit 1; fi
        ctest --test-dir build --output-on-failure
        packaging/check-package.sh build
        cmake -S . -B build-sanitize -G Ninja -DQUORVEL_WITH_WINDOWS=OFF -DQUORVEL_SANITIZE=ON \
            -DQUORVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
        cmake --build build-sanitize
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure
        fuzz_briefly
        test_on_windows
        ;;
    windows)
        install_missing_packages
        test_on_windows
        ;;
    *)
        echo "usage: $0 run|test|windows" >&2
        exit 2
        ;;
esac
