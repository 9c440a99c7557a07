#!/usr/bin/env bash
# Sets up what the suites need and runs every one of them: the release build
# (with formatting, clang-tidy, the documents, an install and scarce
# memory), the same with Clang and libc++, the sanitizers, the program under
# memcheck, each Linux target's program under qemu or natively, the Windows
# programs under 64-bit and 32-bit Wine, the release artifacts with the
# Debian packages checked in clean Debian 12 and 13 systems, a fresh
# Debian 13 running the README's two commands, and last, alone, the two
# start-up benchmarks against their targets. On Debian it first says what
# it will install and installs it with apt-get (as root, or through sudo);
# otherwise it prints the commands to run as root and stops. The suites run
# side by side and every one runs even when another fails; each passing
# suite is one line, a failing one shows its failing tests, and the last
# line counts the tests. The status says whether all passed.
#   --missing-packages  only list the packages that are not installed
set -euo pipefail
cd "$(dirname "$0")/.."

# The Debian packages the suites use. build-essential is what
# dpkg-buildpackage itself asks for; wine32 is the i386 build of Wine, for
# the 32-bit Windows program; sbuild, mmdebstrap, piuparts, autopkgtest and
# blhc build and check the Debian packages in clean systems, as the archive
# does, uidmap lets them do it as a user without root, and iproute2 gives
# Debian 13's sbuild the loopback of a build with no network.
packages="
cmake ninja-build g++ build-essential git python3
libgtest-dev libgmock-dev googletest strace valgrind groff-base man-db
clang-format clang-tidy shellcheck clang libc++-dev libc++abi-dev
g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine64 wine32:i386
qemu-user dpkg-dev zip unzip
sbuild mmdebstrap uidmap iproute2 blhc piuparts autopkgtest apt-utils gpg gpgv
debootstrap
"
# Each Linux target built here: its cross compiler; for one with a package,
# Debian's cross-building kit, and the C and C++ runtimes of its
# architecture, which the package's build and its program need. An archive
# may lack an architecture's runtimes: that package is then left out (see
# packaging/release), and installing them is tried apart.
declare -A runtimes
while read -r cpu triple _ package; do
  [ "$cpu" != x86_64 ] || continue
  packages+=" g++-$triple"
  if [ "$package" != - ]; then
    packages+=" crossbuild-essential-$package"
    runtimes[$package]="libc6:$package libstdc++6:$package libgcc-s1:$package"
  fi
done < <(grep -v '^#' cmake/linux-targets.txt)

installed() {  # PACKAGE
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

# Whether dpkg already knows ARCH as a foreign architecture (root's set-up
# adds each one it needs).
architecture_known() {  # ARCH
  grep -qx "$1" < <(dpkg --print-foreign-architectures)
}

# A foreign architecture's runtimes install only at the version of this
# machine's own C library, whose build they share. Once apt knows the
# architecture, an archive (or a mirror of it) that has no such build of
# them cannot give them: that architecture's package is left out, with a
# word, and its runtimes are not asked for again.
obtainable() {  # ARCH
  architecture_known "$1" || return 0  # not known yet: try
  local native candidate
  native=$(dpkg-query -W -f='${Version}' "libc6:$(dpkg --print-architecture)" 2>/dev/null)
  candidate=$(apt-cache policy "libc6:$1" 2>/dev/null | sed -n 's/^ *Candidate: //p')
  [ "$candidate" = "$native" ]
}

# Whether this run can install what is missing: as root, or through sudo.
can_install() {
  [ "$(id -u)" = 0 ] || command -v sudo >/dev/null
}

missing_packages() {
  local package architecture absent
  for package in $packages; do
    installed "$package" || echo "$package"
  done
  for architecture in "${!runtimes[@]}"; do
    if ! obtainable "$architecture"; then
      echo "run_all.sh: left out: the archive gives no libc6:$architecture at this machine's libc6 version; its package is not checked here" >&2
      continue
    fi
    absent=()
    for package in ${runtimes[$architecture]}; do
      installed "$package" || absent+=("$package")
    done
    ((${#absent[@]})) || continue
    # Once root's set-up has added the architecture, runtimes still absent
    # are ones it could not have (a mirror may list a build it does not
    # hold); a user who cannot install goes on without them.
    if architecture_known "$architecture" && ! can_install; then
      echo "run_all.sh: left out: ${absent[*]} not installed, and only root can install them; the $architecture package is not checked here" >&2
      continue
    fi
    printf '%s\n' "${absent[@]}"
  done
}

if [ "${1:-}" = --missing-packages ]; then
  missing_packages
  exit 0
fi

# Installs MISSING: the foreign architectures first, so that apt knows their
# packages, then one apt-get install, then each foreign architecture's
# runtimes apart, which may fail where the archive lacks them.
set_up() {  # MISSING...
  local as_root=() steps=() architecture install common=() package
  install="DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends"
  for architecture in $(printf '%s\n' "$@" | sed -n 's/.*:\([a-z0-9]*\)$/\1/p' | sort -u); do
    architecture_known "$architecture" || steps+=("dpkg --add-architecture $architecture")
  done
  for package in "$@"; do
    [[ " ${runtimes[*]} " == *" $package "* ]] || common+=("$package")
  done
  steps+=("apt-get update")
  ((${#common[@]} == 0)) || steps+=("$install ${common[*]}")
  for architecture in "${!runtimes[@]}"; do
    [[ " $* " != *":$architecture "* ]] || steps+=("$install ${runtimes[$architecture]}")
  done
  if [ "$(id -u)" != 0 ]; then
    if ! can_install; then
      echo "run_all.sh: the suites need packages that are not installed; as root, run:" >&2
      printf '  %s\n' "${steps[@]}" >&2
      echo "then run tests/run_all.sh again (an architecture whose C library the archive" >&2
      echo "lacks is left out of the release; the rest runs)" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "run_all.sh: installing what the suites need: $*"
  local step
  for step in "${steps[@]}"; do
    echo "+ ${as_root[*]}${as_root:+ }$step"
    if ! "${as_root[@]}" sh -c "$step"; then
      [[ $step == *libc6:* ]] || exit 1
      echo "run_all.sh: left out: the archive cannot give the runtimes of ${step##*:}; its package is not built or checked here"
    fi
  done
}

# The clean package builds run as a user without root, whose subordinate
# IDs unshare maps onto the system it builds in. As root, they run as the
# user zelvor-1-build, made here once (userdel -r zelvor-1-build undoes it);
# another user needs subordinate IDs of their own.
build_user=zelvor-1-build
set_up_build_user() {
  [ "$(id -u)" = 0 ] || return 0
  id "$build_user" >/dev/null 2>&1 && grep -q "^$build_user:" /etc/subuid 2>/dev/null && return 0
  echo "run_all.sh: making the user $build_user, who builds the packages in clean systems"
  id "$build_user" >/dev/null 2>&1 ||
    useradd --system --create-home --home-dir "/var/lib/$build_user" --shell /usr/sbin/nologin \
      --comment "zelvor_1 clean package builds" "$build_user"
  # The next 65536 IDs above every range given out so far.
  local first
  first=$(cat /etc/subuid /etc/subgid 2>/dev/null |
    awk -F: 'BEGIN { end = 100000 } $2 + $3 > end { end = $2 + $3 } END { print end }')
  usermod --add-subuids "$first-$((first + 65535))" --add-subgids "$first-$((first + 65535))" "$build_user"
}

if ! command -v dpkg-query >/dev/null; then
  echo "run_all.sh: the suites run on Debian or a derivative, with apt-get and dpkg" >&2
  exit 1
fi
# The releases the suites are checked on are those of the table.
source packaging/debian_releases.sh
host_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$(debian_release_number "$host_release")" ] ||
  echo "run_all.sh: this machine runs ${host_release:-a release with no code name}, which packaging/debian-releases.txt does not list; the suites are checked on those it lists" >&2
mapfile -t missing < <(missing_packages)
if ((${#missing[@]})); then
  set_up "${missing[@]}"
fi
set_up_build_user

# Every configure below must find every tool it uses.
export ZELVOR_1_REQUIRE_TOOLS=ON

# The suites. The Linux targets are cross-built and tested in folders of
# their own (cmake/linux-targets.txt); the fresh system runs this very
# script as its second README command, and there it does not make a fresh
# system again.
# Each suite's command, and the workflow whose tests it runs (with the CPU
# its presets read, for a Linux target), where CTest writes its results.
declare -A commands workflow_of cpu_of
suites=(release clang-libcxx sanitize memcheck)
for suite in "${suites[@]}"; do
  commands[$suite]="cmake --workflow --preset $suite"
done
while read -r cpu _; do
  [ "$cpu" != x86_64 ] || continue
  suites+=("linux-$cpu")
  commands[linux-$cpu]="ZELVOR_1_CPU=$cpu cmake --workflow --preset linux-cross && ZELVOR_1_CPU=$cpu cmake --workflow --preset linux-cross-tests"
  workflow_of[linux-$cpu]=linux-cross-tests
  cpu_of[linux-$cpu]=$cpu
done < <(grep -v '^#' cmake/linux-targets.txt)
suites+=(windows windows-i686 artifacts)
commands[windows]="cmake --workflow --preset windows"
commands[windows-i686]="cmake --workflow --preset windows-i686"
commands[artifacts]="cmake --workflow --preset artifacts"
if [ -z "${ZELVOR_1_IN_FRESH_SYSTEM:-}" ]; then
  suites+=(fresh-system)
  commands[fresh-system]="cmake --workflow --preset fresh-system"
fi
# The benchmarks time their programs, so they run once the others have
# ended, one after the other. They gate on the figures that the machine's
# load does not move (instructions, memory, system calls); a missed wall
# time is a warning here, on a machine that may be busy.
benchmarks=(bench bench-package)
for suite in "${benchmarks[@]}"; do
  commands[$suite]="ZELVOR_1_BENCH_WALL_TIME=warn cmake --workflow --preset $suite"
done

# Every suite works in folders of its own, so all run side by side. Each
# one's whole output goes to build/suites/SUITE.log; what is shown is one
# line for a suite that passed, the failing tests' output for one that
# failed, every skipped test with its reason, and while suites run a line of
# progress at least every 30 s.
logs=build/suites
rm -rf "$logs"
mkdir -p "$logs"
# The JUnit file of each suite's tests, found once from its presets; none
# for a suite without tests.
declare -A junit_of
for suite in "${suites[@]}" "${benchmarks[@]}"; do
  junit_of[$suite]=$(ZELVOR_1_CPU=${cpu_of[$suite]:-} \
    python3 tests/ctest_results.py junit-file "${workflow_of[$suite]:-$suite}")
done
run_suite() {  # SUITE
  local start=$SECONDS status=0 junit=${junit_of[$1]}
  [ -z "$junit" ] || rm -f "$junit"  # a suite that fails before its tests leaves none
  bash -c "${commands[$1]}" >"$logs/$1.log" 2>&1 </dev/null || status=$?
  echo "$status $((SECONDS - start))" >"$logs/$1.status"
}
for suite in "${suites[@]}"; do
  run_suite "$suite" &
done
(
  for suite in "${suites[@]}"; do
    while [ ! -e "$logs/$suite.status" ]; do sleep 1; done
  done
  for suite in "${benchmarks[@]}"; do
    run_suite "$suite"
  done
) &
echo "run_all.sh: running ${#suites[@]} suites side by side: ${suites[*]}; then ${benchmarks[*]}"
suites+=("${benchmarks[@]}")
echo "run_all.sh: each suite's whole output goes to $logs/SUITE.log"

# What CTest wrote of a suite's tests, from its JUnit file: "RAN FAILED
# SKIPPED", each skipped test with its reason, each failed one's output.
results() {  # WHAT SUITE
  local junit=${junit_of[$2]}
  if [ -n "$junit" ]; then
    python3 tests/ctest_results.py "$1" "$junit"
  elif [ "$1" = counts ]; then
    echo 0 0 0
  fi
}

# A benchmark's figures against its floor: "instructions R, memory R,
# system calls R, wall time R", with a word where the wall time missed.
bench_ratios() {  # LOG
  awk '/^per run / { for (i = 3; i <= NF && $i != "vs"; i++) {} programs = i - 3 }
       /^instructions \(callgrind\)/ { instructions = $(3 + programs) }
       /^peak resident memory, KiB/ { memory = $(5 + programs) }
       /^system calls/ { calls = $(3 + programs) }
       /^wall time, median us/ { wall = $(5 + programs); if ($NF == "warning") wall = wall " (missed its target: a warning only)" }
       END { if (instructions != "") printf "instructions %s, memory %s, system calls %s, wall time %s", instructions, memory, calls, wall }' "$1"
}

# The output of each test that failed; or, for a suite that failed before
# its tests (configure, build), the end of its log.
failure_output() {  # SUITE
  local shown
  shown=$(results failed "$1")
  if [ -n "$shown" ]; then
    head -n 200 <<<"$shown"
  else
    tail -n 40 "$logs/$1.log" | sed 's/^/  /'
  fi
}

passed=() failed=() times=()
tests_passed=0 tests_failed=0 tests_skipped=0
declare -A reported
done_count=0 started=$SECONDS last_progress=$SECONDS
while ((done_count < ${#suites[@]})); do
  for suite in "${suites[@]}"; do
    [ -z "${reported[$suite]:-}" ] && [ -e "$logs/$suite.status" ] || continue
    reported[$suite]=1
    done_count=$((done_count + 1))
    read -r status seconds <"$logs/$suite.status"
    read -r ran failures skipped < <(results counts "$suite")
    tests_skipped=$((tests_skipped + skipped))
    tests_passed=$((tests_passed + ran - failures))
    if [ "$status" = 0 ]; then
      passed+=("$suite")
      ratios=$(bench_ratios "$logs/$suite.log")
      if [ "$ran" = 0 ] && [ -n "$ratios" ]; then
        echo "run_all.sh: PASS $suite: every gating target met, $ratios of the floor's, $seconds s"
      else
        echo "run_all.sh: PASS $suite: $((ran - failures)) tests passed, $skipped skipped, $seconds s"
      fi
    else
      failed+=("$suite")
      echo "run_all.sh: FAIL $suite after $seconds s: ${commands[$suite]}"
      failure_output "$suite"
      echo "run_all.sh: FAIL $suite: $((ran - failures)) tests passed, $failures failed; the whole log is $logs/$suite.log"
      ((failures > 0)) || failures=1  # a suite that failed before its tests counts as one
    fi
    tests_failed=$((tests_failed + failures))
    results skipped "$suite" || true
    times+=("$suite $seconds s")
  done
  if ((done_count < ${#suites[@]} && SECONDS - last_progress >= 30)); then
    running=() waiting=()
    for suite in "${suites[@]}"; do
      if [ -z "${reported[$suite]:-}" ]; then
        if [ -e "$logs/$suite.log" ]; then running+=("$suite"); else waiting+=("$suite"); fi
      fi
    done
    echo "run_all.sh: $((SECONDS - started)) s: $done_count of ${#suites[@]} suites done; running: ${running[*]}${waiting:+; then }${waiting[*]}"
    last_progress=$SECONDS
  fi
  sleep 1
done
wait

echo "run_all.sh: time of each suite: $(IFS=,; echo "${times[*]}" | sed 's/,/, /g')"
echo "run_all.sh: suites passed: ${passed[*]:-none}"
echo "run_all.sh: suites failed: ${failed[*]:-none}"
echo "run_all.sh: ${#passed[@]} of ${#suites[@]} suites passed in $((SECONDS - started)) s"
echo "tests: $tests_passed passed, $tests_failed failed, $tests_skipped skipped"
((${#failed[@]} == 0))
