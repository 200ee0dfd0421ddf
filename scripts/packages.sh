# Debian packages the build needs; sourced by the run scripts.
IDENTO_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev libboost-dev libgtest-dev libgmock-dev
                 libbenchmark-dev libfmt-dev libsimpleini-dev libinih-dev libpugixml-dev libarchive-dev ccache
                 clang-format python3)

idento_install_packages() {
  local missing=()
  for p in "${IDENTO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
