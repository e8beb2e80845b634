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

# The asset tree the page downloads: made by the native build (tables included) and staged
# with the cut font by make web.
set(TREVO_WEB_ASSETS "" CACHE PATH "The staged asset tree the page preloads (holds Assets/)")
set(TREVO_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
if(NOT EXISTS "${TREVO_WEB_ASSETS}/Assets")
  message(FATAL_ERROR "TREVO_WEB_ASSETS='${TREVO_WEB_ASSETS}' holds no Assets/: make web stages it")
endif()
# In the page the asset tree is mounted at /game.
set(TREVO_WEB_ASSET_MOUNT "/game")
