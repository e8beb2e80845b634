# The config record classes (game/config/Level.h, Level.cpp, ...) are generated from the table
# schema (src/game/config/TableSchema.cpp) into the build folder by tablegen_records, before the
# game and the table tool compile them. Sets TREVO_RECORDS_DIR (on the include path of whoever
# compiles them), TREVO_RECORD_SOURCES and the target trevo_config_records to depend on.
set(TREVO_RECORDS_DIR "${CMAKE_BINARY_DIR}/generated" CACHE INTERNAL "")
set(record_types Scene UIForm UISound Level Attribute Shop)
set(record_files "")
set(record_sources "")
foreach(t ${record_types})
  list(APPEND record_files "${TREVO_RECORDS_DIR}/game/config/${t}.h"
                           "${TREVO_RECORDS_DIR}/game/config/${t}.cpp")
  list(APPEND record_sources "${TREVO_RECORDS_DIR}/game/config/${t}.cpp")
endforeach()
set(TREVO_RECORD_SOURCES "${record_sources}" CACHE INTERNAL "")

set(records_gen_srcs
  "${PROJECT_SOURCE_DIR}/tools/tablegen/records_main.cpp"
  "${PROJECT_SOURCE_DIR}/tools/tablegen/RecordSource.cpp"
  "${PROJECT_SOURCE_DIR}/src/game/config/TableSchema.cpp")
set(records_gen_deps ${records_gen_srcs}
  "${PROJECT_SOURCE_DIR}/tools/tablegen/RecordSource.h"
  "${PROJECT_SOURCE_DIR}/src/game/config/TableSchema.h")

if(EMSCRIPTEN)
  # The generator runs on the build machine: compiled there with its own compiler, at build time.
  find_program(TREVO_HOST_CXX NAMES g++ c++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(records_gen "${CMAKE_BINARY_DIR}/host/tablegen_records")
  add_custom_command(OUTPUT ${record_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/host"
    COMMAND "${TREVO_HOST_CXX}" -std=c++20 -O1 "-I${PROJECT_SOURCE_DIR}/src"
            ${records_gen_srcs} -o "${records_gen}"
    COMMAND "${records_gen}" "${TREVO_RECORDS_DIR}"
    DEPENDS ${records_gen_deps}
    COMMENT "Generating the config records from the table schema (host compiler)"
    VERBATIM)
else()
  add_executable(tablegen_records ${records_gen_srcs})
  target_include_directories(tablegen_records PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(tablegen_records PRIVATE ${TREVO_WARNINGS})
  add_custom_command(OUTPUT ${record_files}
    COMMAND tablegen_records "${TREVO_RECORDS_DIR}"
    DEPENDS tablegen_records
    COMMENT "Generating the config records from the table schema"
    VERBATIM)
endif()
add_custom_target(trevo_config_records DEPENDS ${record_files})
