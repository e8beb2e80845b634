# The web build's targets under the names the game links: the static wasm libraries' *-static
# targets, and the header-only libraries from the include folder build-libs.sh fills.
# Static installs name their targets *-static; the game links the plain names.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
if(NOT TARGET pugixml::pugixml AND TARGET pugixml::static)
  add_library(pugixml::pugixml ALIAS pugixml::static)
endif()

set(web_headers "${TREVO_WEB_LIBS}/include")
add_library(trevo_web_json INTERFACE)
target_include_directories(trevo_web_json SYSTEM INTERFACE "${web_headers}")
add_library(nlohmann_json::nlohmann_json ALIAS trevo_web_json)
add_library(CLI11::CLI11 ALIAS trevo_web_json)
add_library(trevo_web_fmt INTERFACE)
target_include_directories(trevo_web_fmt SYSTEM INTERFACE "${web_headers}")
target_compile_definitions(trevo_web_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS trevo_web_fmt)
add_library(trevo_web_spdlog INTERFACE)
target_link_libraries(trevo_web_spdlog INTERFACE trevo_web_fmt)
target_compile_definitions(trevo_web_spdlog INTERFACE SPDLOG_FMT_EXTERNAL)
add_library(spdlog::spdlog ALIAS trevo_web_spdlog)

