# The number of jobs a build and a test run take at once: CMAKE_BUILD_PARALLEL_LEVEL when it is set
# (the variable that cmake --build itself reads), else every processor. Sourced by run.sh and
# test.sh.
parallel_jobs() {
    local jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-}"
    if [ -z "$jobs" ]; then
        nproc
    elif [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
        echo "$jobs"
    else
        echo "error: CMAKE_BUILD_PARALLEL_LEVEL must be a whole number of jobs, not '$jobs'" >&2
        return 1
    fi
}
