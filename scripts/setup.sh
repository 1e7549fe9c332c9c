#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages (only what is missing).
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config libmimalloc-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      lzma-dev liblzma-dev xz-utils zlib1g-dev
      libglu1-mesa-dev libfreetype-dev libfontconfig-dev libcairo2-dev fonts-dejavu-core
      libpng-dev libjpeg62-turbo-dev zbar-tools qrencode libqrencode-dev python3-olefile
      libcurl4-openssl-dev rapidjson-dev libboost-dev uuid-dev libssl-dev libgeos-dev python3-pyftpdlib
      locales-all python3 python3-pil python3-ezdxf python3-fonttools python3-scipy python3-shapely zbar-tools coreutils clang-format git clang-14 libclang-rt-14-dev
      python3-websockets chromium libjs-three libjs-jquery poppler-utils valgrind nodejs openssl
      xvfb xdotool xclip libxcb-keysyms1-dev fonts-wqy-microhei libxcb-render0-dev
      libxcb-xfixes0-dev cups-daemon cups-client curl strace shared-mime-info tidy python3-bs4
      python3-networkx python3-xlwt xxd)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
