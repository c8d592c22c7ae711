# Shared by ./run and ./check.
PACKAGES="cmake ninja-build g++ ccache qt6-base-dev libgl-dev libgif-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 poppler-utils libsuitesparse-dev libopenblas-dev libtbb-dev python3-scipy"

install_packages() {
    local missing=()
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

jobs_count() {
    local n
    n=$(nproc 2>/dev/null || echo 4)
    echo "${BUILD_JOBS:-$n}"
}

# The build folder: BUILD_DIR, or build/ beside the sources (build-sanitize/
# for the sanitizer build, SANITIZE=1).
build_dir() {
    if [ "${SANITIZE:-0}" = 1 ]; then
        echo "${BUILD_DIR:-build-sanitize}"
    else
        echo "${BUILD_DIR:-build}"
    fi
}

configure_and_build() {
    local dir
    dir=$(build_dir)
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
            -DSANITIZE="$([ "${SANITIZE:-0}" = 1 ] && echo ON || echo OFF)"
    fi
    # A new header with Q_OBJECT is not always seen by moc in an existing
    # build folder: start its generated code afresh when the headers change.
    local headers
    headers=$(find src -name '*.h' | sort | md5sum | cut -d' ' -f1)
    if [ -f "$dir/.headers" ] && [ "$(cat "$dir/.headers")" != "$headers" ]; then
        rm -rf "$dir/src/windows_autogen"
    fi
    cmake --build "$dir" -j "$(jobs_count)"
    echo "$headers" > "$dir/.headers"
}
