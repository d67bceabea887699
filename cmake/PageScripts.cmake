# Every FOLDER/NAME.<extension> becomes the built-in text resource "NAME" of the target: the
# generated include file (OUTPUT_NAME) is included by the string table beside the other text
# resources.
function(tarnwick_text_resources target folder extension output_name)
  file(GLOB files CONFIGURE_DEPENDS "${folder}/*.${extension}")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated")
  set(output "${generated}/${output_name}")
  set(script "${PROJECT_SOURCE_DIR}/cmake/EmbedPageScripts.cmake")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${folder}" "-DEXTENSION=${extension}" "-DOUTPUT=${output}" -P "${script}"
    DEPENDS ${files} "${script}"
    COMMENT "Embedding the text resources of ${folder}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  target_include_directories(${target} PRIVATE "${generated}")
endfunction()

# The page scripts: FOLDER/NAME.js into PageScripts.inc.
function(tarnwick_page_scripts target folder)
  tarnwick_text_resources(${target} "${folder}" js PageScripts.inc)
endfunction()
