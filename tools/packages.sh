# What the demo, the tests and CI need from the system, and how it is installed where it is
# missing. Sourced by ./demo, ./check and .ci/run; nothing else lists these packages.
#
# One line for each package: its Debian name, the use that needs it, the command that tells
# whether what it brings is there on a system without apt-get, its upstream name, and what it
# is for. The uses: "demo" for the three programs, "test" for the tests and the benchmarks
# that ./check runs, "ci" for the rest of what .ci/run checks.

packages=(
  "g++|demo|command -v c++|a C++20 compiler: GCC 12 or later, or Clang 14|compiles the programs"
  "cmake|demo|command -v cmake|CMake 3.25 or later|configures the build"
  "ninja-build|demo|command -v ninja|Ninja|runs the build"
  "libgtest-dev|test|has_header gtest/gtest.h|GoogleTest|the unit and whole-program tests"
  "libbenchmark-dev|test|has_header benchmark/benchmark.h|Google Benchmark|the benchmarks"
  "valgrind|test|command -v valgrind|Valgrind|the memory checks of slidon"
  "tmux|test|command -v tmux|tmux|the status line's test in a terminal that rewraps"
  "clang|ci|command -v clang++|Clang 14|the clang build and the fuzz target"
  "libclang-rt-14-dev|ci|has_clang_runtime|the compiler-rt runtimes of Clang 14 (sanitizers, libFuzzer)|the clang sanitizer and fuzz builds"
  "clang-tidy|ci|command -v run-clang-tidy|clang-tidy 14, with run-clang-tidy|the static checks"
  "groff-base|ci|command -v groff|groff|the check of the manual pages"
  "dpkg-dev|ci|command -v dpkg-shlibdeps|dpkg's development tools|the Debian package's dependencies"
  "file|ci|command -v file|file|the Debian package's list of programs"
  "lintian|ci|command -v lintian|lintian|the check of the Debian packages"
)

# Whether the C++ compiler finds the header $1.
has_header() {
  printf '#include <%s>\n' "$1" | c++ -std=c++20 -E -x c++ - >/dev/null 2>&1
}

# Whether clang finds its AddressSanitizer runtime.
has_clang_runtime() {
  local runtime
  runtime=$(clang++ -print-file-name="libclang_rt.asan-$(uname -m).a" 2>/dev/null) &&
    [ -f "$runtime" ]
}

# Whether the package of entry $1 is missing: by dpkg's records where apt-get installs, by
# the entry's command elsewhere.
is_missing() {
  local name probe
  IFS='|' read -r name _ probe _ <<<"$1"
  if command -v apt-get >/dev/null; then
    [ "$(dpkg-query -W -f '${Status}' "$name" 2>/dev/null)" != "install ok installed" ]
  else
    ! eval "$probe" >/dev/null 2>&1
  fi
}

# Where apt-get's and dpkg's output goes: a screenful of it per package would bury the few
# lines that say what is installed and why. Its callers source this file at the clone's top.
packages_log=$PWD/build/packages.log

# run_step SCRIPT WHAT COMMAND... runs COMMAND with its output in the log, on one line that
# says WHAT it does, then that it is done and in how long. On a failure it shows the log's
# last lines and its path, and returns the command's status.
run_step() {
  local script=$1 what=$2
  shift 2
  local start=$SECONDS status=0
  printf '%s: %s ... ' "$script" "$what"
  printf '\n== %s\n' "$*" >>"$packages_log"
  "$@" >>"$packages_log" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "failed after $((SECONDS - start)) s"
    {
      echo "$script: the last lines of the log, $packages_log:"
      tail -n 15 "$packages_log" | sed 's/^/  /'
    } >&2
    return "$status"
  fi
  echo "done in $((SECONDS - start)) s"
}

# install_missing SCRIPT NEEDS USE... installs the packages of the given USEs that are
# missing, after saying which and why; with none missing it does nothing. It installs with
# apt-get, as root or through sudo, without the packages that those recommend, which nothing
# here uses. Where it cannot, it says what to install and exits with status 1. SCRIPT names
# the caller in its messages, and NEEDS starts their sentences, such as "the demo needs".
install_missing() {
  local script=$1 needs=$2
  shift 2
  local entry name use upstream why wanted
  local -a missing=() names=()
  for entry in "${packages[@]}"; do
    IFS='|' read -r _ use _ <<<"$entry"
    for wanted in "$@"; do
      if [ "$use" = "$wanted" ] && is_missing "$entry"; then
        missing+=("$entry")
      fi
    done
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  if ! command -v apt-get >/dev/null; then
    echo "$script: $needs what this system lacks, and it has no apt-get to install it:"
    for entry in "${missing[@]}"; do
      IFS='|' read -r _ _ _ upstream why <<<"$entry"
      echo "  $upstream: $why"
    done
    echo "$script: install them with the system's package manager, then run $script again."
    exit 1
  fi >&2

  for entry in "${missing[@]}"; do
    IFS='|' read -r name _ <<<"$entry"
    names+=("$name")
  done
  local line="apt-get update && apt-get install --yes --no-install-recommends ${names[*]}"
  local -a as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null &&
       { sudo -n true 2>/dev/null || id -nG | grep -qwE 'sudo|admin|wheel'; }; then
      as_root=(sudo)
    else
      {
        echo "$script: $needs packages that this system lacks: ${names[*]}."
        echo "$script: installing them takes root, and $(id -un) is neither root nor allowed sudo."
        echo "$script: ask an administrator to run, as root:"
        echo "  $line"
        echo "$script: then run $script again."
      } >&2
      exit 1
    fi
  fi

  echo "$script: $needs these packages, which are missing; installing them with" \
       "${as_root[*]:+sudo }apt-get:"
  for entry in "${missing[@]}"; do
    IFS='|' read -r name _ _ _ why <<<"$entry"
    echo "  $name: $why"
  done
  # sudo asks for a password here, if it needs one, rather than amid the steps below; with
  # no terminal to ask on, it refuses, and says so itself.
  if [ ${#as_root[@]} -gt 0 ] && ! sudo -v; then
    {
      echo "$script: sudo refused to run apt-get as root (its reason is above); from a terminal" \
           "it can ask for $(id -un)'s password, or an administrator can run, as root:"
      echo "  $line"
    } >&2
    exit 1
  fi
  mkdir -p "$(dirname "$packages_log")"
  : >"$packages_log"
  local -a apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
  local its=their
  [ ${#names[@]} -eq 1 ] && its=its
  if ! run_step "$script" "updating the lists of packages" "${apt[@]}" update ||
     ! run_step "$script" "installing ${names[*]} and $its dependencies" \
         "${apt[@]}" install --yes --no-install-recommends "${names[@]}"; then
    echo "$script: apt-get failed; the packages are installed, as root, by:" >&2
    echo "  $line" >&2
    exit 1
  fi
  echo "$script: $(grep -c '^Setting up ' "$packages_log") packages installed"
}
