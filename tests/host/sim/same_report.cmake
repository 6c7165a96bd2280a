# willowtide --simulate 2000 --seed 5 reports the same, run after run,
# whether the careers are played one at a time or two at once.
foreach(run default again 1 2)
  set(jobs)
  if(run MATCHES "^[0-9]+$")
    set(jobs --jobs ${run})
  endif()
  execute_process(COMMAND ${WT} --simulate 2000 --seed 5 ${jobs}
    OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 300)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "--simulate with '${jobs}': exit ${rc}\n${err}")
  endif()
  if(NOT out_${run} STREQUAL out_default)
    message(FATAL_ERROR "the report with '${jobs}' (${run}) differs:\n${out_default}\n---\n${out_${run}}")
  endif()
endforeach()
if(NOT out_default MATCHES "Careers: 2000 \\(seed 5,")
  message(FATAL_ERROR "not a report:\n${out_default}")
endif()
