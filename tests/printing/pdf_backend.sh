#!/bin/sh
# Backend of the tests' virtual PDF printer: saves each job's document, a PDF, as
# job-<id>.pdf in the folder named by its device URI (ladomer-pdf:/folder); a PostScript one as
# job-<id>.ps, with Ghostscript's PDF of it as job-<id>.pdf.
if [ $# -eq 0 ]; then
    echo 'direct ladomer-pdf "Unknown" "Ladomer test PDF printer"'
    exit 0
fi
dir=${DEVICE_URI#ladomer-pdf:}
tmp="$dir/.job-$1.part"
if [ $# -ge 6 ]; then cat "$6" >"$tmp" || exit 1; else cat >"$tmp" || exit 1; fi
# Renamed only when complete, so a reader never sees half a page. PostScript is kept as it came
# and read into a PDF beside it.
if [ "$(head -c 2 "$tmp")" = "%!" ]; then
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$dir/.job-$1.pdf.part" \
        "$tmp" >/dev/null 2>&1 || exit 1
    mv "$tmp" "$dir/job-$1.ps" || exit 1
    tmp=$dir/.job-$1.pdf.part
fi
mv "$tmp" "$dir/job-$1.pdf" || exit 1
exit 0
