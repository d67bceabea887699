# Every FOLDER/NAME.js becomes the built-in text resource "NAME" of the target: the generated
# PageScripts.inc is included by the string table beside the other text resources.
function(tarnwick_page_scripts target folder)
  file(GLOB scripts CONFIGURE_DEPENDS "${folder}/*.js")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated")
  set(output "${generated}/PageScripts.inc")
  set(script "${PROJECT_SOURCE_DIR}/cmake/EmbedPageScripts.cmake")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${folder}" "-DOUTPUT=${output}" -P "${script}"
    DEPENDS ${scripts} "${script}"
    COMMENT "Embedding the page scripts of ${folder}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  target_include_directories(${target} PRIVATE "${generated}")
endfunction()
