# Sourced by the icon checks. png_size <file> prints "<width> <height>" from the PNG header, or
# "not-a-png".
png_size() {
    local sig
    sig=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
    if [[ $sig != 89504e470d0a1a0a ]]; then
        echo "not-a-png"
        return
    fi
    od -An -tu4 --endian=big -j16 -N8 "$1" | xargs
}
