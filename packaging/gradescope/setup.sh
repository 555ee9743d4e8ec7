#!/usr/bin/env bash
# Gradescope runs this once when it builds the autograder's image: it
# installs the Korvel package shipped in the autograder's zip.
set -euo pipefail
cd "$(dirname "$0")"
shopt -s nullglob
packages=(korvel*.deb)
if [ "${#packages[@]}" -ne 1 ]; then
  echo "setup.sh: put exactly one korvel .deb beside setup.sh in the autograder zip" >&2
  exit 1
fi
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "./${packages[0]}"
