# Runs one scripted-play case in a fresh folder and compares its output.
# RUNNER, when given, runs the player (node for the WebAssembly build).
get_filename_component(case ${SCRIPT} NAME_WE)
get_filename_component(dir ${SCRIPT} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/home)
if(EXISTS ${dir}/${case}.files)
  file(COPY ${dir}/${case}.files/ DESTINATION ${WORK})
endif()

file(STRINGS ${SCRIPT} head LIMIT_COUNT 3)
set(expected_exit 0)
set(seed_args)
foreach(line ${head})
  if(line MATCHES "^# exit ([0-9]+)")
    set(expected_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# seed ([0-9]+)")
    set(seed_args --seed ${CMAKE_MATCH_1})
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/data HOME=${WORK}/home
          ${RUNNER} ${WT} ${seed_args} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 100)

file(WRITE ${WORK}/actual.out "${out}")
if(NOT rc STREQUAL expected_exit)
  message(FATAL_ERROR "${case}: exit status ${rc}, expected ${expected_exit}\n${err}\n${out}")
endif()
file(READ ${dir}/${case}.out want)
if(NOT out STREQUAL want)
  message(FATAL_ERROR "${case}: output differs from ${case}.out\n--- expected\n${want}--- actual (${WORK}/actual.out)\n${out}${err}")
endif()
