# Sourced by the install checks. check_guide <folder> checks the officer's guide as installed in
# <folder>: guide.html is a web page with a title, and every file it links or shows (its
# pictures) is there beside it. Prints a FAIL line for each fault and returns 1 if any.
check_guide() {
    local folder=$1 page=$1/guide.html target status=0
    if [[ ! -s $page ]]; then
        echo "FAIL: no guide.html in $folder"
        return 1
    fi
    grep -q '<title>[^<]' "$page" || { echo "FAIL: $page has no title"; status=1; }
    while read -r target; do
        [[ $target == *:* || $target == \#* ]] && continue
        [[ -f $folder/${target%%#*} ]] || { echo "FAIL: $page shows or links $target, not beside it"; status=1; }
    done < <(grep -o -E '(src|href)="[^"]*"' "$page" | sed -E 's/^(src|href)="(.*)"$/\2/')
    return $status
}
