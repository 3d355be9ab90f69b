# Read by cpack before it packs: with SOURCE_DATE_EPOCH unset, the package takes its time stamps
# from the last commit, so that two packages of one commit are the same bytes.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    execute_process(COMMAND git -C "${CPACK_VARKO_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    else()
        message(WARNING "Neither SOURCE_DATE_EPOCH nor a git commit: the package carries today's times")
    endif()
endif()
