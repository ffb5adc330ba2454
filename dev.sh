#!/usr/bin/env bash
# Developer entry point: installs what is missing, builds, then runs the game or the tests.
#   ./dev.sh run [game options...]   build velmora and the test server, serve the sample
#                                    world (resources/server/) on 127.0.0.1:8470 unless
#                                    VELMORA_BASE_URL is set or the port is taken, run
#                                    velmora with the options, stop the server after it
#   ./dev.sh test [--sanitize|--tsan|--fuzz] build and run every test (--tsan: the threaded
#                                    suites under ThreadSanitizer; --fuzz: each fuzzer for
#                                    FUZZ_SECONDS, default 60, on FUZZ_JOBS processes,
#                                    default the core count)
#   ./dev.sh bench                   build and run the benchmark binaries
#   ./dev.sh tour                    build the game and capture every screen into build/tour/
# JOBS=N sets the job count of every build and ctest run (default: the core count).
set -euo pipefail
cd "$(dirname "$0")"

# Every Debian package the project needs, in one place.
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3 clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libsdl2-dev libx11-dev xvfb xauth
  zlib1g-dev libpng-dev
  libminizip-dev libpugixml-dev libjpeg62-turbo-dev libtiff-dev libwebp-dev libjsoncpp-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei fonts-noto-color-emoji
  liblua5.1-0-dev libtolua++5.1-dev
  uthash-dev
  libopenal-dev libasound2-dev libsndfile1-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad
  libsecret-1-dev dbus gnome-keyring
  libcurl4-openssl-dev ca-certificates
  libcpp-httplib-dev libssl-dev
  libwpewebkit-1.1-dev libwpebackend-fdo-1.0-dev libwayland-dev
  libjsoncpp-dev
)

install_missing() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "dev.sh: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

if [ -n "${JOBS:-}" ] && ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "dev.sh: JOBS wants a positive count, not $JOBS" >&2
  exit 2
fi
jobs() { echo "${JOBS:-$(nproc 2>/dev/null || echo 4)}"; }

# The sample world's server, while the game runs.
SAMPLE_PORT=8470
server_pid=

port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

stop_server() {
  [ -n "$server_pid" ] || return 0
  kill -TERM "$server_pid" 2>/dev/null || true
  # It answers SIGTERM at once; one that hangs is not left behind.
  for _ in $(seq 50); do
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=
}

start_sample_world() {
  if [ -n "${VELMORA_BASE_URL:-}" ]; then
    echo "dev.sh: the game uses VELMORA_BASE_URL's server; no sample world started"
    return
  fi
  if port_taken "$SAMPLE_PORT"; then
    echo "dev.sh: 127.0.0.1:$SAMPLE_PORT is taken; the game uses the server there, no sample world started"
    return
  fi
  local out
  out=$(mktemp)
  trap stop_server EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  build/tools/testserver/velmora_test_server --port "$SAMPLE_PORT" --fixtures resources/server >"$out" &
  server_pid=$!
  # It prints its base URL once it listens.
  for _ in $(seq 100); do
    [ -s "$out" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! [ -s "$out" ]; then
    rm -f "$out"
    echo "dev.sh: the sample world's server did not start on 127.0.0.1:$SAMPLE_PORT" >&2
    exit 1
  fi
  rm -f "$out"
  echo "dev.sh: the sample world (resources/server/) serves on http://127.0.0.1:$SAMPLE_PORT until the game ends"
}

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
  run)
    # A window needs a display: say so before anything is built.
    if [[ " $* " != *" --headless "* && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
      echo "dev.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): run it from a desktop session," \
        "or add --headless" >&2
      exit 1
    fi
    install_missing
    # The game, its bundle and the server, not the tests and benchmarks.
    cmake -S . -B build -G Ninja >/dev/null
    cmake --build build -j "$(jobs)" --target velmora velmora_test_server
    start_sample_world
    status=0
    build/proj.linux/velmora "$@" || status=$?
    exit "$status"
    ;;
  test)
    install_missing
    # ctest counts a skipped test as passing; here any test that did not run fails the run.
    run_ctest() {
      local results="$PWD/$1/ctest-results.xml"
      ctest --test-dir "$1" --output-on-failure -j "$(jobs)" --output-junit "$results"
      python3 - "$results" <<'EOF'
import sys
import xml.etree.ElementTree as ElementTree
cases = ElementTree.parse(sys.argv[1]).getroot().iter("testcase")
not_run = [case.get("name") for case in cases if case.get("status") != "run"]
if not_run:
    print("dev.sh: %d test(s) did not run, which fails the run:" % len(not_run))
    print("\n".join("  " + name for name in not_run))
    sys.exit(1)
EOF
    }
    mode=${1:-}
    case "$mode" in
      "")
        configure_and_build build
        run_ctest build
        ;;
      --sanitize)
        configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON
        # intercept_tls_get_addr=0: this libasan guesses the bounds of a dlopen'ed library's
        # thread-local block from the 16 bytes before it. When malloc happens to place that
        # block at page offset 16 (Mesa's libLLVM, depending on the heap's history) it takes
        # ASan's own chunk header for the bounds and the leak check's tracer crashes on them.
        # Those blocks are heap chunks reached from the thread's TLS, so leaks are still found.
        # The game processes the walks start take the media framework's suppressions from here.
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
          LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp" run_ctest build-sanitize
        ;;
      --tsan)
        cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TSAN=ON >/dev/null
        cmake --build build-tsan -j "$(jobs)" --target velmora_threaded_tests
        # LP_NUM_THREADS=0: llvmpipe draws on the calling thread. TSan reports the driver's
        # own worker threads (a mutex it destroys while they hold it), none of our code.
        LP_NUM_THREADS=0 TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
          ctest --test-dir build-tsan --output-on-failure -j "$(jobs)" -L threaded
        ;;
      --fuzz)
        CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON >/dev/null
        cmake --build build-fuzz -j "$(jobs)" --target velmora_fuzzers
        # Every target runs; each one's result is reported, and any finding fails the run at the end.
        found=()
        for fuzzer in build-fuzz/fuzz/*; do
          # The film module lies beside the targets that load it.
          [ -x "$fuzzer" ] && [[ "$fuzzer" != *.so ]] || continue
          name=$(basename "$fuzzer")
          corpus="build-fuzz/corpus/$name"
          artifacts="build-fuzz/artifacts/$name"
          mkdir -p "$corpus" "$artifacts"
          echo "dev.sh: fuzzing $name for ${FUZZ_SECONDS:-60} s on ${FUZZ_JOBS:-$(jobs)} processes"
          seeds="build-fuzz/seeds/$name"
          [ -d "$seeds" ] || seeds=
          # A crash, a hang, more than 2 GB resident or one allocation above 512 MB
          # is a finding, the input kept under $artifacts.
          if "$fuzzer" -fork="${FUZZ_JOBS:-$(jobs)}" -ignore_ooms=0 -ignore_timeouts=0 -timeout=30 \
            -rss_limit_mb=2048 -malloc_limit_mb=512 -max_total_time="${FUZZ_SECONDS:-60}" \
            -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" ${seeds:+"$seeds"}; then
            echo "dev.sh: $name: nothing found"
          else
            echo "dev.sh: $name: FOUND something (exit $?), input under $artifacts/"
            found+=("$name")
          fi
        done
        if [ ${#found[@]} -gt 0 ]; then
          echo "dev.sh: ${#found[@]} fuzz target(s) found something: ${found[*]}"
          exit 1
        fi
        echo "dev.sh: no fuzz target found anything"
        ;;
      *) echo "usage: ./dev.sh test [--sanitize|--tsan|--fuzz]" >&2; exit 2 ;;
    esac
    ;;
  tour)
    install_missing
    cmake -S . -B build -G Ninja >/dev/null
    cmake --build build -j "$(jobs)" --target velmora velmora_test_server
    exec python3 tools/tour/tour.py --velmora build/proj.linux/velmora \
      --server build/tools/testserver/velmora_test_server \
      --out build/tour --check
    ;;
  bench)
    install_missing
    configure_and_build build
    for bench in build/benchmarks/bench_*; do
      [ -x "$bench" ] && "$bench" "$@"
    done
    ;;
  *)
    echo "usage: ./dev.sh run [options] | ./dev.sh test [--sanitize|--tsan|--fuzz] | ./dev.sh bench | ./dev.sh tour" >&2
    exit 2
    ;;
esac
