# Makes the officer's guide's web page from its Markdown, with cmark, as a page of its own:
#   cmake -DCMARK=<cmark> -DINPUT=<guide.md> -DOUTPUT=<guide.html> -P MakeGuide.cmake
# The title is the guide's first heading. cmark runs without --smart: the guide quotes the
# program's messages, which must keep their plain quotes and apostrophes.
foreach(var CMARK INPUT OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "MakeGuide.cmake needs -D${var}=...")
    endif()
endforeach()
execute_process(COMMAND ${CMARK} --to html ${INPUT}
                OUTPUT_VARIABLE body RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmark failed on ${INPUT}: ${result}")
endif()
file(STRINGS ${INPUT} heading LIMIT_COUNT 1 REGEX "^# ")
string(REGEX REPLACE "^# +" "" title "${heading}")
string(REPLACE "&" "&amp;" title "${title}")
string(REPLACE "<" "&lt;" title "${title}")
file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${title}</title>
<style>
body { font-family: sans-serif; line-height: 1.45; max-width: 46em; margin: 1em auto;
       padding: 0 1em; color: #111; background: #fff; }
h1, h2, h3 { line-height: 1.2; }
h3 code { font-size: 1em; }
code { font-family: monospace; background: #eee; padding: 0 0.15em; white-space: pre-wrap; }
img { max-width: 100%; height: auto; border: 1px solid #999; }
@media print { body { max-width: none; } h2, h3 { break-after: avoid; } }
</style>
</head>
<body>
${body}</body>
</html>
")
