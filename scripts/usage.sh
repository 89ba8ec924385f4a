# How the scripts answer a call they do not run: each checks its arguments before any work and,
# for a call that is not one of its own, ends here. The usage asked for with "--help" alone goes
# to standard output, status 0; the usage after a wrong call to standard error, status 2. Sourced
# by the scripts, each of which defines usage().
#   end_with_usage "$@"
end_with_usage() {
    if [ "$#" -eq 1 ] && [ "$1" = "--help" ]; then
        usage
        exit 0
    fi
    usage >&2
    exit 2
}
