# The program's component set: every system/components/source/<Name>.tcs is compiled by the
# component compiler into system/components/<Name>.vcomp, the component file the program reads
# from its system folder (files named after their main class). Shared parts live in
# source/common/ and are included by the components; a change to any of them rebuilds them all.
function(tarnwick_component_files compiler)
  set(source_dir "${PROJECT_SOURCE_DIR}/system/components/source")
  set(output_dir "${PROJECT_SOURCE_DIR}/system/components")
  file(GLOB components CONFIGURE_DEPENDS "${source_dir}/*.tcs")
  file(GLOB shared CONFIGURE_DEPENDS "${source_dir}/common/*.tcs")
  set(outputs)
  foreach(source IN LISTS components)
    get_filename_component(name "${source}" NAME_WE)
    set(output "${output_dir}/${name}.vcomp")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND ${compiler} "${source}" "${output}"
      DEPENDS ${compiler} "${source}" ${shared}
      COMMENT "Compiling component ${name}"
      VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  add_custom_target(component_files ALL DEPENDS ${outputs})
endfunction()
