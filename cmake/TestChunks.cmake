# Run after a test program is linked (cmake -P): lists its GoogleTest cases and writes the ctest file that runs
# them a few at a time, a handful of cases in listing order to a process, across suites. Starting a sanitized test
# program costs far more than most cases, so one process per case (or per small suite) spent most of the time in
# start-up.
#   PROGRAM  the test program          OUTPUT  the ctest file to write
#   PREFIX   put before every test name
#   ALONE    a regular expression: suites it matches run one case per process, named "Suite.Case" (cases that
#            must be first in their process, or that run long), and start before the others; the other processes
#            are named after the suites they run ("A + B", a suite spread over several as "Suite [2/3]")
#   CHUNK    cases per process (default 8)
#   CHAINS   a file of lines, each naming in order steps that build on one another (a "#" starts a comment): in
#            the ALONE suites, the case ending in "/<step>_<word>" runs after the one of the step before it on its
#            line with the same word, and only once that one passed
# Every test runs headless: no window, no sound device.
if(NOT CHUNK)
  set(CHUNK 8)
endif()
set(ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

set(script "")
if(CHAINS)
  file(STRINGS "${CHAINS}" chain_lines)
  foreach(line IN LISTS chain_lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(REGEX MATCHALL "[^ \t]+" steps "${line}")
    set(previous "")
    foreach(step IN LISTS steps)
      set(chained_${step} TRUE)
      set(before_${step} "${previous}")
      set(previous "${step}")
    endforeach()
  endforeach()
endif()
set(suite "")
set(cases "")

# Writes the add_test lines of one process: its name and the cases it runs.
function(add_process name filter)
  string(APPEND script "add_test([=[${PREFIX}${name}]=] \"${PROGRAM}\" [=[--gtest_filter=${filter}]=])\n")
  string(APPEND script "set_tests_properties([=[${PREFIX}${name}]=] PROPERTIES ENVIRONMENT [=[${ENVIRONMENT}]=])\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Writes the processes of an ALONE suite gathered so far; the cases of the others wait to be packed.
function(flush_suite)
  list(LENGTH cases count)
  if(count EQUAL 0)
    return()
  endif()
  if(ALONE AND suite MATCHES "${ALONE}")
    # Started first, so that a run without the costs of an earlier one does not end waiting on them.
    foreach(case IN LISTS cases)
      add_process("${suite}.${case}" "${suite}.${case}")
      string(APPEND script "set_tests_properties([=[${PREFIX}${suite}.${case}]=] PROPERTIES COST 1000)\n")
      # The step is read before it is looked up: an if() expands its variables before it matches.
      set(step "")
      if(case MATCHES "/([^/_]+)_([^/_]+)$")
        set(step "${CMAKE_MATCH_1}")
        set(word "${CMAKE_MATCH_2}")
      endif()
      if(step AND chained_${step})
        string(APPEND script "set_tests_properties([=[${PREFIX}${suite}.${case}]=] PROPERTIES "
                             "FIXTURES_SETUP [=[${suite}/${step}_${word}]=])\n")
        if(before_${step})
          string(APPEND script "set_tests_properties([=[${PREFIX}${suite}.${case}]=] PROPERTIES "
                               "FIXTURES_REQUIRED [=[${suite}/${before_${step}}_${word}]=])\n")
        endif()
      endif()
    endforeach()
  else()
    # The processes its cases will be spread over, counted from where they fall among the packed ones.
    list(LENGTH packed_cases first)
    math(EXPR parts "(${first} + ${count} - 1) / ${CHUNK} - ${first} / ${CHUNK} + 1")
    set(parts_${suite} ${parts} PARENT_SCOPE)
    set(part_${suite} 0 PARENT_SCOPE)
    foreach(case IN LISTS cases)
      list(APPEND packed_suites "${suite}")
      list(APPEND packed_cases "${case}")
    endforeach()
    set(packed_suites "${packed_suites}" PARENT_SCOPE)
    set(packed_cases "${packed_cases}" PARENT_SCOPE)
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A parameter's or type's description follows "  # ".
  string(REGEX REPLACE " *#.*" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(cases "")
  elseif(line MATCHES "^  ([^ ]+)$" AND suite)
    set(case "${CMAKE_MATCH_1}")  # the next MATCHES clears it
    if(NOT case MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND cases "${case}")
    endif()
  endif()
endforeach()
flush_suite()

# The packed cases, CHUNK to a process.
list(LENGTH packed_cases total)
if(total GREATER 0)
  math(EXPR final "${total} - 1")
  foreach(first RANGE 0 ${final} ${CHUNK})
    math(EXPR last "${first} + ${CHUNK} - 1")
    if(last GREATER final)
      set(last ${final})
    endif()
    set(name "")
    set(filter "")
    set(previous "")
    foreach(i RANGE ${first} ${last})
      list(GET packed_suites ${i} suite)
      list(GET packed_cases ${i} case)
      if(NOT suite STREQUAL previous)
        if(name)
          string(APPEND name " + ")
        endif()
        string(APPEND name "${suite}")
        if(${parts_${suite}} GREATER 1)
          math(EXPR part_${suite} "${part_${suite}} + 1")
          string(APPEND name " [${part_${suite}}/${parts_${suite}}]")
        endif()
        set(previous "${suite}")
      endif()
      if(filter)
        string(APPEND filter ":")
      endif()
      string(APPEND filter "${suite}.${case}")
    endforeach()
    add_process("${name}" "${filter}")
  endforeach()
endif()

file(WRITE "${OUTPUT}" "${script}")
