# Run with cmake -P: turns every FOLDER/NAME.EXTENSION (js when not given) into the text resource
# entry {"NAME", "..."} of OUTPUT, with CR LF line ends as the generated pages have them. The file is replaced only when
# its text changes, so an untouched script recompiles nothing.
if(NOT FOLDER OR NOT OUTPUT)
  message(FATAL_ERROR "EmbedPageScripts: FOLDER and OUTPUT are required")
endif()

if(NOT EXTENSION)
  set(EXTENSION js)
endif()
file(GLOB scripts "${FOLDER}/*.${EXTENSION}")
list(SORT scripts)
set(text "// Generated at build time from ${FOLDER}/*.${EXTENSION}; edit those files, not this one.\n")
foreach(script IN LISTS scripts)
  get_filename_component(name "${script}" NAME_WE)
  if(NOT name MATCHES "^[A-Za-z0-9_]+$")
    message(FATAL_ERROR "${script}: a text resource name may hold only letters, digits and '_'")
  endif()
  # Program text is Windows-1252 and the scripts reach pages byte for byte: keep them ASCII
  # (other characters as \x escapes inside the script) and free of stray control bytes.
  file(READ "${script}" hex HEX)
  string(REGEX REPLACE "(..)" " \\1" pairs "${hex}")
  if(pairs MATCHES " [89a-f][0-9a-f]")
    message(FATAL_ERROR "${script}: text resources must be ASCII; write other characters as \\x escapes")
  endif()
  if(pairs MATCHES " (0[0-8bcef]|1[0-9a-f]|7f)")
    message(FATAL_ERROR "${script}: control characters other than tab and line ends")
  endif()

  file(READ "${script}" body)
  string(REPLACE "\r" "" body "${body}")
  string(REPLACE "\\" "\\\\" body "${body}")
  string(REPLACE "\"" "\\\"" body "${body}")
  string(REPLACE "?" "\\?" body "${body}")
  string(REPLACE "\t" "\\t" body "${body}")
  string(REPLACE "\n" "\\r\\n\"\n    \"" body "${body}")
  string(APPEND text "{\"${name}\",\n    \"${body}\"},\n")
endforeach()

file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
