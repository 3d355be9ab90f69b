# What kind each test is, for `ctest -L <kind>`: unit (the rules, the buttons, the fuzz replay:
# no display), window (offscreen window suites), e2e (the real program on a real display
# server), install (install and package checks), windows (the Windows build), web (the browser
# build). Scratch files of every test go to the build tree, not to /tmp.
set(VARKO_TEST_KINDS unit window e2e install windows web)
set(VARKO_TEST_TMPDIR "${PROJECT_BINARY_DIR}/tmp")
file(MAKE_DIRECTORY "${VARKO_TEST_TMPDIR}")

# varko_test_kind(<kind> [MAY_SKIP] <test>...): files the tests under their kind. MAY_SKIP:
# they exit 77 after "skipped: <program> is not installed" when a program they need is
# missing, and CTest reports that as a skip.
function(varko_test_kind kind)
    cmake_parse_arguments(ARG "MAY_SKIP" "" "" ${ARGN})
    if(NOT kind IN_LIST VARKO_TEST_KINDS)
        message(FATAL_ERROR "test kind '${kind}' is not one of ${VARKO_TEST_KINDS}")
    endif()
    set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES LABELS ${kind})
    set_property(TEST ${ARG_UNPARSED_ARGUMENTS} APPEND PROPERTY ENVIRONMENT
        "TMPDIR=${VARKO_TEST_TMPDIR}")
    if(ARG_MAY_SKIP)
        set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endfunction()

# varko_program_or_skip(<var> <program>): the command that runs <program>, for a test that runs
# it directly; where it is not installed, a command that reports the skip instead (a failure
# where the test lab is meant to be installed, VARKO_TEST_LAB=1).
function(varko_program_or_skip var program)
    find_program(VARKO_PROGRAM_${program} ${program})
    if(VARKO_PROGRAM_${program})
        set(${var} ${VARKO_PROGRAM_${program}} PARENT_SCOPE)
    else()
        set(${var} sh -c "if [ -n \"\$VARKO_TEST_LAB\" ]; then echo 'FAIL: ${program} is not installed, yet the test lab should be'; exit 1; fi; echo 'skipped: ${program} is not installed'; exit 77" --
            PARENT_SCOPE)
    endif()
endfunction()
