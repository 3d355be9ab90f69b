# The browser build: the game as static files that any web host serves, in VARKO_WEB_DIR, and
# the same files in one zip beside them.

set(VARKO_WEB_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Folder the web page is written to")

# Asyncify lets a message box wait in a nested event loop, as on the desktop: without it exec()
# returns at once and abandons the rest of the button's work. Smallest code, for a short load.
# Asyncify instruments every function that might be on the stack while a box waits; the
# pictures, fonts, texts and codecs of the list never are, and leaving them alone saves a
# fifth of the download.
target_link_options(varko PRIVATE "SHELL:-s ASYNCIFY" -Oz
    "SHELL:-s ASYNCIFY_REMOVE=@${CMAKE_CURRENT_LIST_DIR}/web-asyncify-remove.txt")
set_property(TARGET varko APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/web-asyncify-remove.txt)
target_compile_options(varko_window PRIVATE -Os)

configure_file(${PROJECT_SOURCE_DIR}/resources/web/index.html.in ${CMAKE_CURRENT_BINARY_DIR}/index.html
    @ONLY)
set(web_files
    ${CMAKE_CURRENT_BINARY_DIR}/index.html
    ${CMAKE_CURRENT_BINARY_DIR}/varko.js
    ${CMAKE_CURRENT_BINARY_DIR}/varko.wasm
    ${CMAKE_CURRENT_BINARY_DIR}/qtloader.js
)
set(web_zip "${VARKO_WEB_DIR}/varko-${VARKO_DISPLAY_VERSION}-web.zip")
add_custom_command(
    OUTPUT ${web_zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${VARKO_WEB_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VARKO_WEB_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_files} ${VARKO_WEB_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/icon/varko-32.png
        ${VARKO_WEB_DIR}/favicon.png
    COMMAND ${CMAKE_COMMAND} -E chdir ${VARKO_WEB_DIR}
        ${CMAKE_COMMAND} -E tar cf ${web_zip} --format=zip
        index.html varko.js varko.wasm qtloader.js favicon.png
    DEPENDS varko $<TARGET_FILE:varko> ${CMAKE_CURRENT_BINARY_DIR}/index.html
        ${PROJECT_SOURCE_DIR}/resources/icon/varko-32.png
    VERBATIM
)
add_custom_target(varko_web_page ALL DEPENDS ${web_zip})
