# What the demo and the tests need from the system, and how it is installed where it is
# missing. Sourced by ./demo and ./check; nothing else lists these packages.
#
# One line for each package: its Debian name, the command that tells whether what it brings
# is there on a system without apt-get, its upstream name, and what it is for.

demo_packages=(
  "g++|command -v c++|a C++20 compiler: GCC 12 or later, or Clang 14|compiles the programs"
  "cmake|command -v cmake|CMake 3.25 or later|configures the build"
  "ninja-build|command -v ninja|Ninja|runs the build"
)

# The tests', the benchmarks' and CI's besides.
test_packages=(
  "${demo_packages[@]}"
  "libgtest-dev|has_header gtest/gtest.h|GoogleTest|the unit and whole-program tests"
  "libbenchmark-dev|has_header benchmark/benchmark.h|Google Benchmark|the benchmarks"
  "valgrind|command -v valgrind|Valgrind|the memory checks of slidon"
  "tmux|command -v tmux|tmux|the status line's test in a terminal that rewraps"
  "clang|command -v clang++|Clang 14|the clang build and the fuzz target"
  "libclang-rt-14-dev|has_clang_runtime|the compiler-rt runtimes of Clang 14 (sanitizers, libFuzzer)|the clang sanitizer and fuzz builds"
  "clang-tidy|command -v run-clang-tidy|clang-tidy 14, with run-clang-tidy|the static checks"
  "groff-base|command -v groff|groff|the check of the manual pages"
  "dpkg-dev|command -v dpkg-shlibdeps|dpkg's development tools|the Debian package's dependencies"
  "file|command -v file|file|the Debian package's list of programs"
  "lintian|command -v lintian|lintian|the check of the Debian packages"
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
  IFS='|' read -r name probe _ <<<"$1"
  if command -v apt-get >/dev/null; then
    [ "$(dpkg-query -W -f '${Status}' "$name" 2>/dev/null)" != "install ok installed" ]
  else
    ! eval "$probe" >/dev/null 2>&1
  fi
}

# install_missing SCRIPT NEEDS ENTRY... installs the packages of the ENTRYs that are
# missing, after saying which and why; with none missing it does nothing. It installs with
# apt-get, as root or through sudo. Where it cannot, it says what to install and exits
# with status 1. SCRIPT names the caller in its messages, and NEEDS starts their sentences,
# such as "the demo needs".
install_missing() {
  local script=$1 needs=$2
  shift 2
  local entry name upstream why
  local -a missing=() names=()
  for entry in "$@"; do
    is_missing "$entry" && missing+=("$entry")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  if ! command -v apt-get >/dev/null; then
    echo "$script: $needs what this system lacks, and it has no apt-get to install it:"
    for entry in "${missing[@]}"; do
      IFS='|' read -r _ _ upstream why <<<"$entry"
      echo "  $upstream: $why"
    done
    echo "$script: install them with the system's package manager, then run $script again."
    exit 1
  fi >&2

  for entry in "${missing[@]}"; do
    IFS='|' read -r name _ _ _ <<<"$entry"
    names+=("$name")
  done
  local line="apt-get update && apt-get install --yes ${names[*]}"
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
    IFS='|' read -r name _ _ why <<<"$entry"
    echo "  $name: $why"
  done
  if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
     ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes -qq "${names[@]}"; then
    echo "$script: apt-get failed; the packages are installed, as root, by:" >&2
    echo "  $line" >&2
    exit 1
  fi
}
