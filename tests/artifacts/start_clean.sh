# Sourced by the checks that install a package on this machine for real:
# start_clean PACKAGE WHY skips the check (77) without root, saying WHY it
# needs root, fails if the package is installed already, and sets NAME to
# the package's name.
start_clean() {  # PACKAGE WHY
  if [ "$(id -u)" != 0 ]; then
    echo "skipped: $2, which needs root"
    exit 77
  fi
  name=$(dpkg-deb -f "$1" Package)
  if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q installed; then
    echo "$name is already installed here: remove it first, so that the check starts clean"
    exit 1
  fi
}
