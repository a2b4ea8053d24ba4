# cmake -DNAME=tool -DVERSION=v -DROOT=dir -DFILES=a,b,... -DOUT=file -P onefile.cmake
# Joins the project's files, headers first as listed, into one C++17 source that needs no
# other file: each local #include and #pragma once is dropped, since every header stands
# above its first use. The files are named as they are in the project, never by a full path.
string(REPLACE "," ";" FILES "${FILES}")
set(text "// ${NAME} ${VERSION} as one source file, made from tolvaric's own files:\n//")
foreach(f IN LISTS FILES)
  string(APPEND text " ${f}")
endforeach()
string(APPEND text "\n// Build it alone: g++ -O2 -std=c++17 -o ${NAME} ${NAME}.cpp\n")
string(APPEND text "#define TOLVARIC_VERSION \"${VERSION}\"\n")
foreach(f IN LISTS FILES)
  file(READ "${ROOT}/${f}" body)
  string(REGEX REPLACE "(^|\n)#include \"[^\"\n]*\"" "\\1" body "${body}")
  string(REGEX REPLACE "(^|\n)#pragma once" "\\1" body "${body}")
  string(APPEND text "\n// ---- ${f} ----\n${body}")
endforeach()
# Written only when it changes, so that what is built from it is not built again.
file(WRITE "${OUT}.new" "${text}")
# cmake -E copy_if_different, not file(COPY_FILE ... ONLY_IF_DIFFERENT): that needs 3.21.
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUT}.new" "${OUT}" RESULT_VARIABLE copied)
if(NOT copied EQUAL 0)
  message(FATAL_ERROR "cannot write ${OUT}")
endif()
file(REMOVE "${OUT}.new")
