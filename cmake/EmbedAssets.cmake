# A generated source that holds a file's bytes as
#   extern const unsigned char <symbol>[]; extern const std::size_t <symbol>_size;
# written to <output>.
function(marlowick_embed_file input symbol output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    VERBATIM)
endfunction()

# Embeds every file under a folder into the binary: one generated source per
# file holding its bytes, and one registration function that registers each
# under its path ("assets/<folder>/<file>").
function(marlowick_embed_assets target dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
  list(FILTER _files EXCLUDE REGEX "(^|/)\\.")
  list(SORT _files)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/embedded_assets)
  set(_sources)
  set(_decls "")
  set(_calls "")
  set(_index 0)
  foreach(_file IN LISTS _files)
    set(_symbol "marlowick_asset_${_index}")
    set(_cpp ${_out}/${_symbol}.cpp)
    marlowick_embed_file(${dir}/${_file} ${_symbol} ${_cpp})
    list(APPEND _sources ${_cpp})
    string(APPEND _decls "extern const unsigned char ${_symbol}[];\nextern const std::size_t ${_symbol}_size;\n")
    string(APPEND _calls "    Assets::Register(\"assets/${_file}\", std::span<const unsigned char>(${_symbol}, ${_symbol}_size));\n")
    math(EXPR _index "${_index} + 1")
  endforeach()
  set(_register ${_out}/register_assets.cpp)
  file(CONFIGURE OUTPUT ${_register} CONTENT
"#include \"platform/Assets.h\"\n#include <cstddef>\n#include <span>\n\n${_decls}\nvoid RegisterEmbeddedAssets()\n{\n${_calls}}\n")
  add_library(${target} STATIC ${_register} ${_sources})
endfunction()
