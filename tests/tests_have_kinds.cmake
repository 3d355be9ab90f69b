# The script of the test tests_have_kinds (cmake/TestKinds.cmake names the kinds and files the
# tests under them): every registered test carries exactly one kind as its label,
# and every test run through a script may report a skip. -DBUILD=<build tree>
# -DKINDS=<kind,kind...>. It reads the CTestTestfile.cmake files CTest itself reads (a nested
# ctest would overwrite the running one's log), with their three commands defined here.
cmake_policy(VERSION 3.25)
set(kinds_shown "${KINDS}")
string(REPLACE "," ";" KINDS "${KINDS}")
set(wrong "")

function(add_test name program)
    set_property(GLOBAL APPEND PROPERTY varko_tests ${name})
    set_property(GLOBAL PROPERTY varko_program_${name} "${program}")
endfunction()

# A property's value may be a list: each argument is read by its index (ARGV<n>), whole.
function(set_tests_properties name)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 2 ${last} 2)
        math(EXPR v "${i} + 1")
        set_property(GLOBAL PROPERTY varko_${ARGV${i}}_${name} "${ARGV${v}}")
    endforeach()
endfunction()

function(subdirs dir)
    set(here "${CMAKE_CURRENT_LIST_DIR}")
    if(EXISTS "${here}/${dir}/CTestTestfile.cmake")
        include("${here}/${dir}/CTestTestfile.cmake")
    endif()
endfunction()

include("${BUILD}/CTestTestfile.cmake")

get_property(tests GLOBAL PROPERTY varko_tests)
foreach(name IN LISTS tests)
    get_property(program GLOBAL PROPERTY varko_program_${name})
    get_property(labels GLOBAL PROPERTY varko_LABELS_${name})
    get_property(skip GLOBAL PROPERTY varko_SKIP_RETURN_CODE_${name})
    list(LENGTH labels n_labels)
    if(NOT n_labels EQUAL 1 OR NOT labels IN_LIST KINDS)
        list(APPEND wrong "${name}: labels '${labels}', not one of ${kinds_shown}")
    endif()
    if(program MATCHES "\\.sh$" AND NOT skip STREQUAL "77")
        list(APPEND wrong "${name}: runs a script but has no SKIP_RETURN_CODE 77")
    endif()
endforeach()
if(NOT tests)
    list(APPEND wrong "no test found in ${BUILD}")
endif()
if(wrong)
    list(JOIN wrong "\n  " wrong)
    message(FATAL_ERROR "Tests whose kind is not clear (varko_test_kind):\n  ${wrong}")
endif()
