#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop sees:
# valid menu entries and metadata, file types that resolve, tools that answer
# --help and have manual pages, and each program starting from there and
# showing a window on $DISPLAY.
#   packaging/check-install.sh BUILD_DIR
set -uo pipefail
shopt -s nullglob
build=$(realpath "$1")
work=$(mktemp -d /tmp/suite-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
dest=$work/root
prefix=/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

DESTDIR=$dest cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
share=$dest$prefix/share
bin=$dest$prefix/bin

# Nothing installed may point back into the build tree.
if grep -rlF "$build" "$dest" >/dev/null 2>&1; then
  fail "installed files name the build folder: $(grep -rlF "$build" "$dest" | tr '\n' ' ')"
else
  pass "no build-folder paths"
fi

mapfile -t desktops < <(find "$share/applications" -name '*.desktop' 2>/dev/null | sort)
[ ${#desktops[@]} -gt 0 ] || fail "no .desktop files installed"
for f in "${desktops[@]}"; do
  if out=$(desktop-file-validate "$f" 2>&1) && [ -z "$out" ]; then pass "$(basename "$f") valid"
  else fail "$(basename "$f"): $out"; fi
  id=$(basename "$f" .desktop)
  [ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "$id: no icon"
  [ -f "$share/metainfo/$id.metainfo.xml" ] || fail "$id: no metainfo"
  exe=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$f")
  [ -x "$bin/$exe" ] || fail "$id: Exec $exe not installed"
done
for f in "$share"/metainfo/*.metainfo.xml; do
  if appstreamcli validate --no-net "$f" >"$work/as.log" 2>&1; then pass "$(basename "$f") valid"
  else fail "$(basename "$f"): $(cat "$work/as.log")"; fi
done

# File types: well-formed XML, and files resolving to them once the database is built.
for f in "$share"/mime/packages/*.xml; do
  xmllint --noout "$f" 2>"$work/xml.log" && pass "$(basename "$f") well formed" ||
    fail "$(basename "$f"): $(cat "$work/xml.log")"
done
if [ -d "$share/mime/packages" ]; then
  update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database"
  samples=$work/samples; mkdir -p "$samples"
  expect() { # file type
    local got
    got=$(XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$work/none" xdg-mime query filetype "$1" 2>/dev/null)
    [ "$got" = "$2" ] && pass "$(basename "$1") is $2" || fail "$(basename "$1") is '$got', not $2"
  }
  if [ -f "$share/mime/packages/stockharbour-mime.xml" ]; then
    printf 'TPF0' >"$samples/Portfolio.shd"; printf 'TPF0' >"$samples/Mar-03-2000.shs"
    expect "$samples/Portfolio.shd" application/x-stockharbour-data
    expect "$samples/Mar-03-2000.shs" application/x-stockharbour-snapshot
  fi
  if [ -f "$share/mime/packages/quillmere-mime.xml" ]; then
    # A 78-byte header with type "Data" and creator "QMLW" at offset 60.
    { head -c 60 /dev/zero; printf 'DataQMLW'; head -c 10 /dev/zero; } >"$samples/QM_Plans.pdb"
    expect "$samples/QM_Plans.pdb" application/x-quillmere-outline
  fi
  if [ -f "$share/mime/packages/leafwise-mime.xml" ]; then
    printf 'notes' >"$samples/My Notes.ISD"
    expect "$samples/My Notes.ISD" application/x-leafwise-database
  fi
fi

# Tools: --help and --version answer, and each has its manual page.
for tool in shdtool pdbtool cliptool notetool quote-server handheld-setup; do
  [ -x "$bin/$tool" ] || continue
  "$bin/$tool" --help >"$work/help.log" 2>&1 && grep -q "$tool" "$work/help.log" &&
    pass "$tool --help" || fail "$tool --help: $(head -3 "$work/help.log")"
  "$bin/$tool" --version 2>&1 | grep -q "[0-9]" && pass "$tool --version" || fail "$tool --version"
  if command -v help2man >/dev/null; then
    [ -f "$share/man/man1/$tool.1" ] && pass "$tool.1" || fail "$tool: no manual page"
  fi
done

# The installed handheld-setup finds the installed install library.
if [ -x "$bin/handheld-setup" ]; then
  HOME=$work/home-hs XDG_CONFIG_HOME=$work/home-hs/.config \
    "$bin/handheld-setup" --root "$work/sync" --user "Ann Smith" >"$work/hs.log" 2>&1 &&
    [ -f "$work/sync/libinstaide.so" ] && pass "handheld-setup installs the library" ||
    fail "handheld-setup from the install: $(cat "$work/hs.log")"
fi

# Start at login names the installed program, wherever it was installed.
if [ -x "$bin/ramsweep" ]; then
  home=$work/home-autostart; mkdir -p "$home"
  HOME=$home XDG_CONFIG_HOME=$home/.config "$bin/ramsweep" INSTALL >/dev/null 2>&1
  grep -q "^Exec=\"\?$bin/ramsweep" "$home"/.config/autostart/*.desktop 2>/dev/null &&
    pass "ramsweep autostart entry names the installed program" ||
    fail "ramsweep autostart entry: $(cat "$home"/.config/autostart/*.desktop 2>/dev/null | grep Exec)"
fi

# Each program starts from the install with a fresh home and maps a window.
for f in "${desktops[@]}"; do
  exe=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$f")
  [ -x "$bin/$exe" ] || continue
  home=$work/home-$exe; mkdir -p "$home"
  runtime=$(mktemp -d /tmp/suite-rt-XXXXXX); chmod 700 "$runtime"
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_RUNTIME_DIR=$runtime "$bin/$exe" >"$work/$exe.out" 2>&1 &
  pid=$!
  # Searched again and again rather than with --sync: a search gives up when
  # a window it looks at (another test's) closes meanwhile.
  shown=no
  for _ in $(seq 1 100); do
    if xdotool search --pid "$pid" >/dev/null 2>&1; then shown=yes; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if [ "$shown" = yes ]; then
    pass "$exe shows a window"
  else
    fail "$exe shows no window: $(head -5 "$work/$exe.out")"
  fi
  # Logging out sends SIGTERM: the program must end by itself, whatever it shows.
  kill "$pid" 2>/dev/null
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$exe did not end on SIGTERM"
    kill -9 "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  rm -rf "$runtime"
done

echo "$failures failed"
[ "$failures" -eq 0 ]
