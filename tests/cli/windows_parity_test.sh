#!/usr/bin/env bash
# The Windows quorvel-cli under Wine against the Linux one: the same library, a quorvel.ini naming
# the FSDS folder and the model file (C:\... on Windows, CR LF lines), a VarPresets.cfg as Notepad
# saves it (byte-order mark, CR LF). Builds, import, run, both patches and list must leave the same
# bytes in SDLMacros, VarPresets.cfg and the model, and print the same (paths and line ends aside).
# Last, quorvel.ini names an FSDS folder "Mod\xe8les" in Windows-1252 bytes: on Windows the folder
# Modèles, on Linux the folder of those bytes; a build delivers and registers there on both.
#   windows_parity_test.sh LINUX_CLI WINDOWS_CLI.exe LIBRARY WORK_FOLDER   (WINEPREFIX set)
set -euo pipefail
linux=$(realpath "$1") windows=$(realpath "$2") library=$(realpath "$3")
rm -rf "$4"
mkdir -p "$4/linux"
work=$(realpath "$4")
winroot="$WINEPREFIX/drive_c/QuorvelParity"
rm -rf "$winroot"
mkdir -p "$winroot"

ini() {
    printf ';Quorvel Ini file\r\n;Created 12/13/26  12:00:00\r\n \r\n \r\n \r\n[PATHS]\r\n'
    printf '%-21s%s\r\n%-21s%s\r\n \r\n \r\n[OPTIONS]\r\n' .FSDSPATH "$1" .FS2KPATH "$2"
    printf '%-21s%s\r\n%-21s%s\r\n \r\n \r\n \r\n[MOTIONS]\r\n' .SENDTOSDLFOLDER YES .ADDTOVARPRESETS YES
    for setting in .LOADSURFACE=NO ".SURFACENAME=My Surface" .SURFACETYPE=1 .LOADMOTION=NO ".MOTIONNAME=My Motion" \
        .MOTIONTYPE=1 .LOADGEAR=NO ".GEARNAME=My Gear" .LOADWHEEL=NO ".WHEELNAME=My Wheel" \
        ".SPECIALNAME=My Special Macro"; do
        printf '%-22s%s\r\n' "${setting%%=*}" "${setting#*=}"
    done
}

fsds_folder() {  # FOLDER: an FSDS folder as Notepad leaves it
    mkdir -p "$1/SDLMacros"
    printf '\xef\xbb\xbf[SDL]\r\nOLD.sdl:ff:SDL:0:0\r\n' >"$1/VarPresets.cfg"
}

lay_out() {  # ROOT FSDS_AS_WRITTEN MODEL_AS_WRITTEN
    mkdir -p "$1/program" "$1/FS2000"
    fsds_folder "$1/FSDS2"
    cp "$library" "$1/program/quorvel.cfg"
    head -c 2048 /dev/zero | tr '\0' '\1' >"$1/FS2000/plane.mdl"
    ini "$2" "$3" >"$1/program/quorvel.ini"
}
lay_out "$work/linux" "$work/linux/FSDS2" "$work/linux/FS2000/plane.mdl"
lay_out "$winroot" 'C:\QuorvelParity\FSDS2' 'C:\QuorvelParity\FS2000\plane.mdl'

run() {  # SIDE ARGS...: prints what the command printed and its exit status
    local side=$1 text status=0
    shift
    if [ "$side" = linux ]; then
        text=$(cd "$work/linux/program" && "$linux" --dir . "$@" 2>&1) || status=$?
    else
        text=$(cd "$winroot/program" && wine "$windows" --dir 'C:\QuorvelParity\program' "$@" 2>&1) || status=$?
    fi
    printf '%s\nstatus %s\n' "${text//$'\r'/}" "$status"
}
for side in linux windows; do
    {
        run $side build aircraft Lamps "Taxi Lamps(Special)" "Beacons(Special)"
        run $side build scenery Night Night Day
        run $side import ../FSDS2/SDLMacros/AIR_Lamps.sdl
        run $side run ../FSDS2/SDLMacros/AIR_Lamps.sdl --set 0D0C=2 --ticks 2
        run $side patch special "Beacons(Special)"
        run $side patch travel rudder --travel 45
        run $side list
    } >"$work/$side.out"
done

# Modèles: Wine keeps the name in UTF-8 on the disk; Linux takes the ini's byte as the name.
models=$'Mod\xe8les'
fsds_folder "$work/linux/$models/FSDS2"
fsds_folder "$winroot/Modèles/FSDS2"
ini "$work/linux/$models/FSDS2" "$work/linux/FS2000/plane.mdl" >"$work/linux/program/quorvel.ini"
ini "C:\\QuorvelParity\\$models\\FSDS2" 'C:\QuorvelParity\FS2000\plane.mdl' >"$winroot/program/quorvel.ini"
for side in linux windows; do
    run $side build scenery Night Night Day >>"$work/$side.out"
done

failed=0
for file in FSDS2/SDLMacros/AIR_Lamps.sdl FSDS2/SDLMacros/SCE_Night.sdl FSDS2/VarPresets.cfg FS2000/plane.mdl \
    program/quorvel.cfg; do
    cmp "$work/linux/$file" "$winroot/$file" || failed=1
done
for file in SDLMacros/SCE_Night.sdl VarPresets.cfg; do
    cmp "$work/linux/$models/FSDS2/$file" "$winroot/Modèles/FSDS2/$file" || failed=1
done
# The Linux paths in the Windows form, so that only real differences remain.
LC_ALL=C sed "s#$work/linux#C:\\\\QuorvelParity#g; s#/#\\\\#g" "$work/linux.out" >"$work/linux-as-windows.out"
diff "$work/linux-as-windows.out" "$work/windows.out" || failed=1
if grep "^status" "$work/windows.out" | grep -qv "^status 0$"; then failed=1; fi
rm -rf "$winroot"
[ $failed -eq 0 ] && echo "1 passed, 0 failed: the Windows quorvel-cli wrote and printed what the Linux one did"
exit $failed
