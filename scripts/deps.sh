#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config ccache nlohmann-json3-dev libgmp-dev libmimalloc-dev libgtest-dev libbenchmark-dev
      qt6-base-dev qt6-svg-dev libgl-dev libarchive-dev libtinygltf-dev assimp-utils
      fonts-roboto-unhinted fonts-noto-core fonts-noto-color-emoji fonts-lohit-orya xvfb xauth
      libdxflib-dev python3-ezdxf poppler-utils
      dpkg-dev desktop-file-utils shared-mime-info)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Khronos glTF validator checks the exported models in the tests. It
# comes from the npm registry into .tools/npm (git-ignored); without a
# network the tests that need it say so and are skipped.
if ! command -v npm >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  (apt-get update -qq && apt-get install -y -qq --no-install-recommends nodejs npm) || true
fi
tools="$(cd "$(dirname "$0")/.." && pwd)/.tools/npm"
if command -v npm >/dev/null 2>&1 && [ ! -f "$tools/node_modules/gltf-validator/package.json" ]; then
  timeout 180 npm install --silent --no-audit --no-fund --prefix "$tools" gltf-validator@2.0.0-dev.3.10 >/dev/null 2>&1 ||
    echo "deps: the glTF validator could not be installed from the npm registry; its tests will be skipped" >&2
fi
