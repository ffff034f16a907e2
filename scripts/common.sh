# Shared by the scripts in this folder; sourced, not run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Lets clones in different folders share compiled objects.
export CCACHE_BASEDIR=$root

# install_packages run|test: installs what scripts/packages.txt lists for that purpose and is missing.
install_packages() {
  local package missing=() sudo=()
  while read -r package; do
    case $package in
      '' | '#'*) ;;
      '[test]') [[ $1 == test ]] || break ;;
      *) [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package") ;;
    esac
  done <"$root/scripts/packages.txt"
  ((${#missing[@]})) || return 0
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}. Install them as root, or install sudo." >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset"
  cmake --build "$root/build/$preset" --parallel "$(nproc)" ${1:+--target "$@"}
}
