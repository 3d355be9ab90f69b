# Run by CTest (web_page_files): the page's folder as WebPageFiles.cmake writes it from a game's
# link outputs. The service worker keeps every file of the folder, and its cache's name changes
# with each of the game's files, so a new build replaces what visitors' browsers keep.
# -DSOURCE_DIR=<project> -DSCRATCH=<folder of this test's own>
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
set(link ${SCRATCH}/link)
file(WRITE ${link}/varko.js "var Module;\n")
file(WRITE ${link}/varko.wasm "wasm code of build one\n")
file(WRITE ${link}/qtloader.js "function QtLoader() {}\n")

function(write_page)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DBINARY_DIR=${link}
        -DWEB_DIR=${SCRATCH}/page -DZIP=${SCRATCH}/page/page.zip -DVARKO_DISPLAY_VERSION=1.00
        -P ${SOURCE_DIR}/cmake/WebPageFiles.cmake RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "WebPageFiles.cmake failed")
    endif()
endfunction()

function(cache_name out)
    file(STRINGS ${SCRATCH}/page/service-worker.js line REGEX "^const cacheName = ")
    string(REGEX MATCH "varko-[0-9a-f]+" name "${line}")
    if(NOT name)
        message(FATAL_ERROR "the service worker names no cache: ${line}")
    endif()
    set(${out} ${name} PARENT_SCOPE)
endfunction()

write_page()
cache_name(first)

# Every file a visitor needs is kept: all of the folder but the zip and the worker itself.
file(STRINGS ${SCRATCH}/page/service-worker.js list REGEX "^const files = ")
file(GLOB shown RELATIVE ${SCRATCH}/page ${SCRATCH}/page/*)
list(REMOVE_ITEM shown page.zip service-worker.js)
foreach(file IN LISTS shown ITEMS ./)
    if(NOT list MATCHES "\"${file}\"")
        message(FATAL_ERROR "the service worker does not keep ${file}: ${list}")
    endif()
endforeach()

# The loading indicator's total is the game code's size.
file(SIZE ${link}/varko.wasm size)
file(READ ${SCRATCH}/page/index.html page)
if(NOT page MATCHES "const wasmBytes = ${size};")
    message(FATAL_ERROR "index.html does not count against the code's ${size} bytes")
endif()

# A build changed in any one of the game's files keeps its files in a cache of another name.
set(name ${first})
foreach(changed varko.wasm varko.js qtloader.js)
    file(APPEND ${link}/${changed} "changed\n")
    write_page()
    cache_name(next)
    if(next STREQUAL name)
        message(FATAL_ERROR "with ${changed} changed, the cache keeps its name ${name}")
    endif()
    set(name ${next})
endforeach()
message(STATUS "web page files: ok")
