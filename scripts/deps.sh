#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config ccache nlohmann-json3-dev libgmp-dev libmimalloc-dev libgtest-dev libbenchmark-dev
      qt6-base-dev qt6-svg-dev libgl-dev libarchive-dev
      fonts-roboto-unhinted fonts-noto-core fonts-noto-color-emoji xvfb xauth
      libdxflib-dev python3-ezdxf poppler-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
