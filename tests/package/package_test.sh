#!/usr/bin/env bash
# Builds the Debian package from this build tree, checks its metadata and file
# list, installs it into a scratch root and runs the installed program there.
# Exit 77 (skipped) where the packaging tools are missing.
set -euo pipefail
build=$1
for tool in cpack dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "sem $tool: teste ignorado"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FALHOU: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log") ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/*.deb)

info=$(dpkg-deb --info "$deb")
grep -q "^ Package: zentravico$" <<<"$info" || fail "nome do pacote"
depends=$(grep "^ Depends:" <<<"$info")
for dep in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libsqlcipher0 libzip4 \
           libpugixml1v5 libreoffice-writer; do
    grep -qE "[ ,]$dep( |,|$)" <<<"$depends" || fail "dependência $dep"
done
grep -q "libreoffice-writer-nogui" <<<"$depends" && fail "LibreOffice sem janela"
# Nothing runs at install time: the control archive holds no maintainer scripts.
for script in preinst postinst prerm postrm; do
    grep -qE "^ +[0-9]+ bytes, +[0-9]+ lines +\*? *$script" <<<"$info" && fail "script $script"
done

files=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for f in ./opt/ZENTRAVICO/zentravico ./opt/ZENTRAVICO/RoteiroPer.docx \
         ./opt/ZENTRAVICO/ombroflexao.JPG ./usr/share/applications/zentravico.desktop \
         ./usr/share/icons/hicolor/scalable/apps/zentravico.svg; do
    grep -qxF "$f" <<<"$files" || fail "falta $f"
done
outside=$(grep -vE '^\./(opt/(ZENTRAVICO/.*)?|usr/(share/(applications/.*|icons/(hicolor/(scalable/(apps/.*)?)?)?)?)?)?$' \
    <<<"$files" || true)
[ -z "$outside" ] || fail "arquivos fora dos lugares do programa: $outside"
grep -qE '\.mdb$' <<<"$files" && fail "o pacote leva um banco de dados"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/zentravico.desktop" || fail "entrada de menu"
fi
grep -qx "Categories=Office;" "$root/usr/share/applications/zentravico.desktop" || fail "menu Escritório"

export ZENTRAVICO_DB_PASSWORD=${ZENTRAVICO_DB_PASSWORD:-pacote-teste}
program=$root/opt/ZENTRAVICO/zentravico
"$program" --db-folder "$scratch/db" init || fail "init do programa instalado"
[ -s "$scratch/db/revadiru.mdb" ] || fail "banco de dados não criado"
"$program" --db-folder "$scratch/db" list >/dev/null || fail "list do programa instalado"
echo "pacote $(basename "$deb") verificado"
