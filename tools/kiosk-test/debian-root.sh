#!/usr/bin/env bash
# Prints the path of a minimal Debian tree for the kiosk tests, made once with
# debootstrap and kept in the cache between runs:
#   tools/kiosk-test/debian-root.sh        -> /var/cache/tavix-cabin-tests/root-<hash>
# The tree is Debian's minbase of this machine's own release plus the packages
# in tools/kiosk-test/root-packages.txt (systemd as PID 1, a kernel and its
# initramfs for qemu). It comes from this machine's own apt configuration:
# the entry of its Debian archive for its own release, with the keyring apt
# verifies it by. The cache key is a hash of the package list, the release,
# that archive's address and the tree's layout number below, so a clean clone on the same
# machine finds the tree again. The tree is never changed after it is made;
# tests run on an overlay of it. apt's downloaded archives are kept beside it
# (archives/) for the tests' own installs.
#   TAVIX_TEST_CACHE   cache folder (default /var/cache/tavix-cabin-tests)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${TAVIX_TEST_CACHE:-/var/cache/tavix-cabin-tests}"
. /etc/os-release
release="${VERSION_CODENAME:?no release name in /etc/os-release}"

# The configured archive that carries this release itself (not -updates or
# -security), as apt reads the machine's sources.
archive="$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' \
  | awk -v r="$release" '$2 == r && $3 == "main" { print $1; exit }')"
[ -n "$archive" ] || { echo "debian-root: no apt entry of this machine ships $release main" >&2; exit 1; }
keyring=""
for candidate in /usr/share/keyrings/debian-archive-keyring.gpg /etc/apt/trusted.gpg.d/debian-archive-"$release"-stable.asc; do
  [ -f "$candidate" ] && keyring="$candidate" && break
done

mapfile -t packages < <(grep -vE '^[[:space:]]*(#|$)' "$here/root-packages.txt")
layout=1   # raise when the way the tree is made changes
key="$(printf '%s\n' "$layout" "$release" "$archive" "${packages[@]}" | sha256sum | cut -c1-16)"
root="$cache/root-$key"
if [ -f "$root/.complete" ]; then echo "$root"; exit 0; fi

mkdir -p "$cache/archives"
exec 9>"$cache/.lock"
flock 9
if [ ! -f "$root/.complete" ]; then
  started=$SECONDS
  rm -rf "$root.partial"
  echo "debian-root: debootstrap $release from $archive (${#packages[@]} extra packages) into $root" >&2
  debootstrap --variant=minbase ${keyring:+--keyring="$keyring"} --cache-dir="$cache/archives" \
    --include="$(IFS=,; echo "${packages[*]}")" "$release" "$root.partial" "$archive" >&2
  # Package lists inside, so installs in the tests need no update of their own.
  chroot "$root.partial" apt-get update -q >&2
  chroot "$root.partial" apt-get clean
  touch "$root.partial/.complete"
  # Older trees of other package lists are of no further use.
  find "$cache" -maxdepth 1 -name 'root-*' ! -name "root-$key*" -exec rm -rf {} +
  mv "$root.partial" "$root"
  echo "debian-root: made in $((SECONDS - started)) s ($(du -sm "$root" | cut -f1) MB)" >&2
fi
echo "$root"
