# The web build (emcc through emcmake): the C libraries come from the static WebAssembly builds
# that scripts/web/build-libs.sh installs under TREVO_WEB_LIBS; the header-only ones from the
# include folder it fills with links to the Debian -dev packages' headers.
set(TREVO_WEB_LIBS "" CACHE PATH "Where scripts/web/build-libs.sh installed the wasm libraries")
if(NOT TREVO_WEB_LIBS OR NOT EXISTS "${TREVO_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "TREVO_WEB_LIBS='${TREVO_WEB_LIBS}' holds no wasm libraries: run `make web`, which builds them")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${TREVO_WEB_LIBS}")
list(PREPEND CMAKE_PREFIX_PATH "${TREVO_WEB_LIBS}")

# No threads in the browser (they would need cross-origin isolation on the host); exceptions on.
add_compile_options(-fexceptions)
# The coroutine names are the pre-standard ones on purpose (engine/compat/Coroutine.h); EM_ASM's
# JavaScript names its arguments $0, $1, ...
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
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

# The asset tree the page downloads: made by the native build (tables included) and staged
# with the cut font by make web.
set(TREVO_WEB_ASSETS "" CACHE PATH "The staged asset tree the page preloads (holds Assets/)")
set(TREVO_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
if(NOT EXISTS "${TREVO_WEB_ASSETS}/Assets")
  message(FATAL_ERROR "TREVO_WEB_ASSETS='${TREVO_WEB_ASSETS}' holds no Assets/: make web stages it")
endif()
# In the page the asset tree is mounted at /game.
set(TREVO_WEB_ASSET_MOUNT "/game")
