#!/usr/bin/env bash
# A picture of the screen with every client window captured by its own id.
#
#   scripts/window-shot.sh OUT.png [WINDOW_ID]
#
# Under Xvfb with a window manager, a capture of the root window or of a manager's frame shows
# the program's framed windows (dialogs, the symbol editor, a maximised window) black even when
# they are painted: only a window's own capture reads what the program drew. This lays each
# managed window's own capture (bottom to top, as the manager stacks them) over the root
# capture, at the window's place; with WINDOW_ID, the picture is that window alone.
# DISPLAY must name the display (e.g. the one `screen-session start` printed).
set -euo pipefail
out=${1:?usage: window-shot.sh OUT.png [WINDOW_ID]}
convert=/usr/bin/convert
[ -x "$convert" ] || { echo "window-shot: needs imagemagick" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

capture() {  # capture WINDOW FILE
  xwd -id "$1" -silent 2>/dev/null | "$convert" xwd:- -alpha off "$2" 2>/dev/null
}

if [ $# -ge 2 ]; then
  capture "$2" "$out" || { echo "window-shot: window $2 cannot be captured" >&2; exit 1; }
  echo "$out"
  exit 0
fi

xwd -root -silent | "$convert" xwd:- -alpha off "$tmp/root.png"
args=()
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ',')
for w in $stacking; do
  read -r x y viewable < <(xwininfo -id "$w" 2>/dev/null | awk '
    /Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Map State: IsViewable/{v=1}
    END{print x, y, v+0}')
  [ "${viewable:-0}" = 1 ] || continue
  capture "$w" "$tmp/$w.png" && args+=("$tmp/$w.png" -geometry "+$x+$y" -composite)
done
# Open menus and tool tips are unmanaged windows of the root: they go on top.
for w in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/{print $1}'); do
  read -r x y wd ht popup < <(xwininfo -id "$w" 2>/dev/null | awk '
    /Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
    /Map State: IsViewable/{v=1} /Override Redirect State: yes/{o=1}
    END{print x, y, w, h, (v && o) ? 1 : 0}')
  [ "${popup:-0}" = 1 ] && [ "${wd:-0}" -gt 3 ] && [ "${ht:-0}" -gt 3 ] || continue
  capture "$w" "$tmp/$w.png" && args+=("$tmp/$w.png" -geometry "+$x+$y" -composite)
done
"$convert" "$tmp/root.png" "${args[@]}" "$out"
echo "$out"
