# Sourced by the install checks: the file the loader maps for libsetupctrls.so.2 when it starts
# the ELF file $1, as ldd resolves it.
loaded_library() {
    readlink -f "$(ldd "$1" | awk '$1 == "libsetupctrls.so.2" { print $3 }')"
}
