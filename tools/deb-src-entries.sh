#!/usr/bin/env bash
# Writes source-package (deb-src) twins of this machine's own apt entries that
# ship a binary package, so `apt-get source` can fetch that package's source
# from the same archive, mirror and key the machine already uses.
#   tools/deb-src-entries.sh <binary package> <output path without extension>
# Writes <output>.sources for deb822 entries and <output>.list for one-line
# entries (each copied with its type changed to deb-src). Needs apt's package
# lists to be current; run as root to write under /etc/apt.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <binary package> <output path without extension>" >&2; exit 2; }
package="$1" out="$2"

# Index descriptions ("<site> <suite>/<component> <arch> Packages") that list the package...
mapfile -t indexes < <(apt-cache madison "$package" | awk -F ' [|] ' '$3 ~ / Packages$/ { print $3 }' | sort -u)
((${#indexes[@]})) || { echo "deb-src-entries: no configured apt entry ships $package" >&2; exit 1; }
# ...and the configured entries ("file:stanza" or "file:line") they come from, as apt reads them.
mapfile -t entries < <(apt-get indextargets --format '$(DESCRIPTION)|$(SOURCESENTRY)' 'Created-By: Packages' \
  | awk -F '|' 'NR == FNR { wanted[$0] = 1; next } ($1 in wanted) { print $2 }' <(printf '%s\n' "${indexes[@]}") - \
  | sort -u)
((${#entries[@]})) || { echo "deb-src-entries: cannot tell which apt entry ships $package" >&2; exit 1; }

sources="" lists=""
for entry in "${entries[@]}"; do
  file="${entry%:*}" number="${entry##*:}"
  case "$file" in
    *.sources)
      # The number-th stanza (paragraphs of comments only are not stanzas).
      sources+="$(awk -v n="$number" 'BEGIN { RS = "" }
        { real = 0; split($0, lines, "\n"); for (i in lines) if (lines[i] !~ /^[ \t]*#/) real = 1 }
        real && ++seen == n { sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print; exit }' "$file")"$'\n\n'
      ;;
    *)
      lists+="$(sed -n "${number}{s/^[[:space:]]*deb[[:space:]]/deb-src /;p}" "$file")"$'\n'
      ;;
  esac
done

header="# Source-package entries for $package, derived from this machine's binary entries by tools/deb-src-entries.sh."
if [ -n "$sources" ]; then printf '%s\n%s' "$header" "$sources" > "$out.sources"; echo "deb-src-entries: wrote $out.sources" >&2; fi
if [ -n "$lists" ]; then printf '%s\n%s' "$header" "$lists" > "$out.list"; echo "deb-src-entries: wrote $out.list" >&2; fi
