# Warnings for the project's own code (third-party headers are system headers).
# -Wshadow=local is g++'s; clang (the clang and fuzz build) does not know it.
set(trevo_shadow_warning "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(trevo_shadow_warning -Wshadow=local)
endif()
set(TREVO_WARNINGS -Wall -Wextra -Wpedantic ${trevo_shadow_warning} -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(TREVO_WERROR)
  list(APPEND TREVO_WARNINGS -Werror)
endif()
