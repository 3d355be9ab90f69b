# Writes the web page's folder once the game is linked (cmake -P): the game's files, the page and
# its manifest, icons, and the service worker whose cache is named by all of their contents, so
# that a new build replaces what a visitor's browser keeps. Then the zip of that folder.
# Takes SOURCE_DIR (the project), BINARY_DIR (where the link wrote varko.js and varko.wasm),
# WEB_DIR (the folder to write), ZIP and VARKO_DISPLAY_VERSION.

set(page ${SOURCE_DIR}/resources/web)
file(REMOVE_RECURSE ${WEB_DIR})
file(MAKE_DIRECTORY ${WEB_DIR})
file(COPY ${BINARY_DIR}/varko.js ${BINARY_DIR}/varko.wasm ${BINARY_DIR}/qtloader.js
    ${page}/icon-192.png ${page}/icon-512.png DESTINATION ${WEB_DIR})
file(COPY_FILE ${SOURCE_DIR}/resources/icon/varko-32.png ${WEB_DIR}/favicon.png)

# The loading indicator counts the game's code against its size.
file(SIZE ${WEB_DIR}/varko.wasm VARKO_WASM_BYTES)
configure_file(${page}/index.html.in ${WEB_DIR}/index.html @ONLY)
configure_file(${page}/manifest.webmanifest.in ${WEB_DIR}/manifest.webmanifest @ONLY)

set(files index.html manifest.webmanifest qtloader.js varko.js varko.wasm favicon.png
    icon-192.png icon-512.png)
set(contents "")
set(VARKO_WEB_FILES "\"./\"")
foreach(file IN LISTS files)
    file(SHA256 ${WEB_DIR}/${file} hash)
    string(APPEND contents "${file} ${hash}\n")
    string(APPEND VARKO_WEB_FILES ", \"${file}\"")
endforeach()
string(SHA256 VARKO_WEB_HASH "${contents}")
string(SUBSTRING ${VARKO_WEB_HASH} 0 16 VARKO_WEB_HASH)
configure_file(${page}/service-worker.js.in ${WEB_DIR}/service-worker.js @ONLY)

execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${files} service-worker.js
    WORKING_DIRECTORY ${WEB_DIR} COMMAND_ERROR_IS_FATAL ANY)
