# Runs tablegen in one of three modes and checks its exit status, output and files.
#   good:           build the design data, expect 6 files, dump each through every matching type
#   bad:            copy the design data, replace BAD_FILE by BAD_SOURCE, expect exit 1 with
#                   EXPECT on stderr and nothing written
#   dump_truncated: dump BAD_SOURCE (a cut-short level file), expect exit 1 with EXPECT
# Inputs: TABLEGEN, DATA_DIR, WORK_DIR, MODE, BAD_FILE, BAD_SOURCE, EXPECT.

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(out_dir "${WORK_DIR}/bytes")
set(tables
  "cfg_sceneitem|Scene|{ Id:1,SceneName:Hall,BgmName:hall_bgm,}"
  "cfg_uiformitem|UIForm|{ Id:102,Desc:Hall screen and battle HUD,AssetName:MainForm,"
  "cfg_uisounditem|UISound|{ Id:10005,"
  "cfg_levelitem|Level|{ Id:1,Column:30,Row:35,"
  "cfg_attributeitem|Attribute|{ Id:1,OilNm:60,"
  "cfg_shopitem|Shop|{ Id:1,")

function(run_tablegen result_var out_var err_var)
  execute_process(COMMAND "${TABLEGEN}" ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} "${rc}" PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains text fragment what)
  string(FIND "${text}" "${fragment}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "${what}: expected to find\n  ${fragment}\nin\n${text}")
  endif()
endfunction()

if(MODE STREQUAL "good")
  run_tablegen(rc out err build --data "${DATA_DIR}" --out "${out_dir}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tablegen build failed (${rc}):\n${out}\n${err}")
  endif()
endif()

if(MODE STREQUAL "good")
  foreach(row ${tables})
    string(REPLACE "|" ";" parts "${row}")
    list(GET parts 0 file)
    list(GET parts 1 type)
    list(GET parts 2 first)
    if(NOT EXISTS "${out_dir}/${file}.bytes")
      message(FATAL_ERROR "tablegen did not write ${file}.bytes")
    endif()
    run_tablegen(rc out err dump "${out_dir}/${file}.bytes" --type ${type})
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "dump of ${file} failed (${rc}): ${err}")
    endif()
    expect_contains("${out}" "${first}" "dump of ${file}")
  endforeach()
  # A file read as the wrong record type is refused, not printed as garbage.
  run_tablegen(rc out err dump "${out_dir}/cfg_sceneitem.bytes" --type Level)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "dump of a scene file as Level should exit 1, got ${rc}:\n${out}")
  endif()
elseif(MODE STREQUAL "bad")
  file(COPY "${DATA_DIR}/" DESTINATION "${WORK_DIR}/data" FILES_MATCHING PATTERN "*.csv")
  configure_file("${BAD_SOURCE}" "${WORK_DIR}/data/${BAD_FILE}" COPYONLY)
  run_tablegen(rc out err build --data "${WORK_DIR}/data" --out "${out_dir}")
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "tablegen should exit 1 on ${BAD_FILE}, got ${rc}:\n${out}\n${err}")
  endif()
  expect_contains("${err}" "${EXPECT}" "tablegen error for ${BAD_FILE}")
  file(GLOB written "${out_dir}/*")
  if(written)
    message(FATAL_ERROR "tablegen wrote files although a table was bad: ${written}")
  endif()
elseif(MODE STREQUAL "dump_truncated")
  run_tablegen(rc out err dump "${BAD_SOURCE}" --type Level)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "dump of a truncated file should exit 1, got ${rc}:\n${out}")
  endif()
  expect_contains("${err}" "${EXPECT}" "dump of a truncated file")
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
