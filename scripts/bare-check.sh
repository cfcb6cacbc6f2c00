#!/usr/bin/env bash
# Shows that the README's test command needs nothing but a bare Debian 12: makes a minimal
# bookworm chroot, copies the working tree into it (tracked and untracked files, not build
# folders), runs `bash scripts/test.sh` there as root, and removes the chroot again.
# Run by hand as root on a Debian machine; CI never runs it. It takes as long as a clean build.
#
#   scripts/bare-check.sh            # the chroot in a fresh folder under /var/tmp
#   ZX_BARE_KEEP=1 scripts/bare-check.sh   # keeps the chroot afterwards (its path is printed)
#
# The chroot's package sources are the host's Debian ones (/etc/apt/sources.list.d/debian.sources
# or /etc/apt/sources.list), so it installs what a fresh machine of the same mirror would.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

[ "$(id -u)" -eq 0 ] || { echo "bare-check: run as root (it makes a chroot)"; exit 1; }
export DEBIAN_FRONTEND=noninteractive
command -v debootstrap >/dev/null || { apt-get update && apt-get install -y --no-install-recommends debootstrap; }

# The host's Debian mirror: the first deb.debian.org-style URI of its sources.
mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
root=$(mktemp -d /var/tmp/zx-bare.XXXXXX)
chmod 755 "$root"  # the chroot's /, which apt's unprivileged download user must enter
mounted=()
cleanup() {
  local m
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    m=${mounted[i]}
    umount -R "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
  done
  if [ -n "${ZX_BARE_KEEP:-}" ]; then
    echo "bare-check: the chroot stays in $root"
  else
    # Only once nothing is mounted inside: never remove through a live bind mount.
    if ! grep -q " $root/" /proc/mounts; then rm -rf --one-file-system "$root"; fi
  fi
}
trap cleanup EXIT

start=$SECONDS
echo "bare-check: debootstrap --variant=minbase bookworm $root $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
boot=$((SECONDS - start))

if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
  rm -f "$root/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# The tree as git sees it, without build folders or anything git ignores.
mkdir -p "$root/zantrax"
git -C "$top" ls-files -z --cached --others --exclude-standard |
  (cd "$top" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
  tar -C "$top" --null -T - -cf - | tar -C "$root/zantrax" -xf -

for fs in proc sys dev; do
  mkdir -p "$root/$fs"
  mount --rbind "/$fs" "$root/$fs"
  mount --make-rslave "$root/$fs"
  mounted+=("$root/$fs")
done

echo "bare-check: chroot made in $(clock $boot); running scripts/test.sh inside"
rc=0
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  TERM="${TERM:-dumb}" /bin/bash -c 'cd /zantrax && bash scripts/test.sh' || rc=$?
echo "bare-check: scripts/test.sh in the bare chroot ended with $rc; $(clock $((SECONDS - start))) in all"
exit "$rc"
