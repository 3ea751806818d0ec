# What the tests of the source checks (tests/sql, tests/layers, tests/names)
# share: write a small tree, run the checker CHECKER on it, expect it to pass
# or to fail saying given texts, and count the cases that went wrong.
include_guard(GLOBAL)
set_property(GLOBAL PROPERTY checker_test_failures 0)

# write_tree(<root> [<file>=<text>] ...): a fresh tree of these files; in the
# text "|" stands for a line break and "@" for a semicolon (which would cut
# the list). A file named twice keeps its last text.
function(write_tree root)
  file(REMOVE_RECURSE ${root})
  foreach(entry IN LISTS ARGN)
    string(FIND "${entry}" "=" at)
    string(SUBSTRING "${entry}" 0 ${at} path)
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${entry}" ${after} -1 text)
    string(REPLACE "|" "\n" text "${text}")
    string(REPLACE "@" "\;" text "${text}")
    file(WRITE ${root}/${path} "${text}\n")
  endforeach()
endfunction()

# run_checker(<name> <PASS|FAIL> <root> [EXPECT <text>...] [DEFINES <-Dx=y>...]):
# runs the checker on the tree at root; a FAIL case must fail and say every
# EXPECT text (its line breaks and runs of spaces read as one space).
function(run_checker name outcome root)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "EXPECT;DEFINES")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} ${arg_DEFINES} -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${err}")
  set(fault "")
  if(outcome STREQUAL "PASS" AND NOT rc EQUAL 0)
    set(fault "the check failed on a tree that keeps the rule:\n${err}")
  elseif(outcome STREQUAL "FAIL" AND rc EQUAL 0)
    set(fault "the check passed; it should have said ${arg_EXPECT}")
  elseif(outcome STREQUAL "FAIL")
    foreach(expected IN LISTS arg_EXPECT)
      string(FIND "${said}" "${expected}" at)
      if(at EQUAL -1)
        set(fault "the check failed without saying \"${expected}\":\n${err}")
      endif()
    endforeach()
  endif()
  if(fault)
    message(SEND_ERROR "${name}: ${fault}")
    get_property(n GLOBAL PROPERTY checker_test_failures)
    math(EXPR n "${n} + 1")
    set_property(GLOBAL PROPERTY checker_test_failures ${n})
  endif()
endfunction()

# finish_checks(<what> <summary>): fails the test if any case went wrong,
# else says the summary.
function(finish_checks what summary)
  get_property(n GLOBAL PROPERTY checker_test_failures)
  if(n GREATER 0)
    message(FATAL_ERROR "${n} case(s) of the ${what} check went wrong")
  endif()
  message(STATUS "${summary}")
endfunction()
