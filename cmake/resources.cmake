# ventrolo_embed_resources(TARGET): builds the resources under resources/ into a source of TARGET. The
# generator lists what it read in a depfile, so a changed or added file rebuilds it.
function(ventrolo_embed_resources target)
  set(manifest "${PROJECT_SOURCE_DIR}/resources/manifest.txt")
  set(output "${PROJECT_BINARY_DIR}/generated/embedded_resources.cpp")
  set(script "${PROJECT_SOURCE_DIR}/scripts/embed_resources.py")
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/*")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${VENTROLO_PYTHON}" -B "${script}" "${manifest}" "${output}" "${output}.d"
    DEPENDS "${script}" "${PROJECT_SOURCE_DIR}/scripts/toolbar_descriptions.py"
      "${PROJECT_SOURCE_DIR}/scripts/command_help.py" ${inputs}
    DEPFILE "${output}.d"
    COMMENT "Embedding the resources"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
