#!/bin/sh
# Runs a booth program in a mount namespace of its own in which
# - TAVIX_NS_CA_BUNDLE is the system's trust bundle (the file GnuTLS, and so
#   glib-networking's default database, reads: /etc/ssl/certs/ca-certificates.crt),
# - TAVIX_NS_HOSTS is /etc/hosts (names mapped for this booth only).
# Nothing outside the namespace sees either. The program is TAVIX_NS_BOOTH;
# arguments and open descriptors pass through, and the process keeps its id
# (unshare and sh exec into the booth), so a kill reaches the booth itself.
#   TAVIX_NS_BOOTH=... TAVIX_NS_CA_BUNDLE=... TAVIX_NS_HOSTS=... booth-in-namespace.sh [args...]
set -eu
: "${TAVIX_NS_BOOTH:?}" "${TAVIX_NS_CA_BUNDLE:?}" "${TAVIX_NS_HOSTS:?}"
# Without root, a user namespace of its own lets the mounts happen.
user_namespace=""
[ "$(id -u)" -eq 0 ] || user_namespace="--map-root-user"
# shellcheck disable=SC2016 # expanded by the inner shell
exec unshare $user_namespace --mount --propagation private -- sh -c '
  mount --bind "$TAVIX_NS_CA_BUNDLE" /etc/ssl/certs/ca-certificates.crt
  mount --bind "$TAVIX_NS_HOSTS" /etc/hosts
  exec "$TAVIX_NS_BOOTH" "$@"' booth-in-namespace "$@"
