# The web build's unit tests: every unit test program, built as wasm and run under node with
# the real file system (NODERAWFS), so a difference of the web's libraries (libc++, the
# portable number conversions, the inline writer, the libraries built from source) shows as a
# failing test. One CTest test a program, labelled web-unit; `web_unit_tests` builds them all.
#
# Left out, because a browser has none of it: the window and the sound device (SDL's dummy
# drivers need a page), threads (the writer thread and the audio opener run inline there), and
# other processes. WEB_UNIT_FILTER names those tests; each one is covered in the native build.
set(WEB_UNIT_FILTER
  "-*Thread*:*SlowWrite*:*WriteIsUnderWay*:*QuitWaitsForTheWriter*:*SecondStore*:DeferredAudio.*:DeferredAudioShutdown.*:DeferredAudioService.*:*AllocatesNothing*:*Allocation*")
add_custom_target(web_unit_tests)
file(GLOB unit_dirs LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/unit/*")
foreach(d ${unit_dirs})
  if(NOT IS_DIRECTORY "${d}")
    continue()
  endif()
  get_filename_component(module "${d}" NAME)
  set(name web_unit_${module})
  trevo_test_program(${name} "${d}" trevo_game)
  if(NOT TARGET ${name})
    continue()
  endif()
  target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  add_dependencies(web_unit_tests ${name})
  add_test(NAME ${name}
           COMMAND node --no-experimental-fetch "$<TARGET_FILE:${name}>" "--gtest_filter=${WEB_UNIT_FILTER}" --gtest_brief=1
           WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
  set_tests_properties(${name} PROPERTIES LABELS web-unit ENVIRONMENT "NODE_PATH=/usr/share/nodejs")
endforeach()
