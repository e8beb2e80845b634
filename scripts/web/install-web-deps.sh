#!/usr/bin/env bash
# Installs what the web build and its browser tests need, on top of scripts/install-deps.sh:
# Debian's emscripten and binaryen, the source-package tools and deb-src entries for the
# libraries' sources, python3-fonttools (the font cut), chromium (the browser tests) and the
# browser-automation package from the npm registry (tests/web). Idempotent and quiet when
# everything is there.
set -euo pipefail
cd "$(dirname "$0")/../.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(emscripten binaryen dpkg-dev python3-fonttools chromium nodejs)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # node may come from another package than Debian's nodejs; any node of 18 or later will do
    if [ "$p" = nodejs ] && command -v node >/dev/null && command -v npm >/dev/null; then continue; fi
    missing+=("$p")
  fi
done

# Source entries: the machine's own deb entries with the type changed, in a file of their own.
SRC_LIST=/etc/apt/sources.list.d/trevo-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$SRC_LIST" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/trevo-deb-src.list >/dev/null
  else
    echo "install-web-deps: no apt sources found to derive deb-src entries from" >&2
    exit 1
  fi
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  echo "install-web-deps: installing ${missing[*]:-source entries}"
  $SUDO apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# The browser-automation package for the tests, pinned by tests/web/package-lock.json; its own
# browser download is never used (the tests drive Debian's chromium).
if [ ! -d tests/web/node_modules/playwright-core ]; then
  echo "install-web-deps: npm ci in tests/web"
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
