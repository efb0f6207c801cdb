# xichen_embed(TARGET NAMESPACE FUNCTION BASE_DIR FILES...)
# Compiles the given data files into TARGET; they are read back through
#   std::optional<std::string_view> NAMESPACE::FUNCTION(std::string_view relativePath)
function(xichen_embed target ns function base_dir)
  set(files ${ARGN})
  string(MAKE_C_IDENTIFIER "${ns}_${function}" stem)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${stem}_embedded.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND xichen_embed_tool "${out}" "${ns}" "${function}" "${base_dir}" ${files}
    DEPENDS xichen_embed_tool ${files}
    COMMENT "Embedding data for ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
