# Run before a core library is archived: its sources may include only headers of the core layers
# (data/, routines/, access/, finance/ and any <area>/core/), never a form, message, report or shell
# header. Usage: cmake -DDIR=<source folder> -P NucleoSemTelas.cmake
file(GLOB _fontes ${DIR}/*.h ${DIR}/*.cpp)
set(_erros "")
foreach(_f ${_fontes})
  file(STRINGS ${_f} _incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/[^\"]*\"")
  foreach(_i ${_incs})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" _h "${_i}")
    if(NOT _h MATCHES "^(data|routines|access|finance)/" AND NOT _h MATCHES "^([a-z_]+/)+core/")
      string(APPEND _erros "\n  ${_f}: ${_h}")
    endif()
  endforeach()
endforeach()
if(_erros)
  message(FATAL_ERROR "a core library includes a header above the core layers:${_erros}")
endif()
