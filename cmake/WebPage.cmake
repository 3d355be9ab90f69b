# The browser build: the game as static files that any web host serves, in VARKO_WEB_DIR, and
# the same files in one zip beside them (written by WebPageFiles.cmake).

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

set(web_zip "${VARKO_WEB_DIR}/varko-${VARKO_DISPLAY_VERSION}-web.zip")
file(GLOB web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/web/*)
add_custom_command(
    OUTPUT ${web_zip}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
        -DBINARY_DIR=${CMAKE_CURRENT_BINARY_DIR}
        -DWEB_DIR=${VARKO_WEB_DIR} -DZIP=${web_zip} -DVARKO_DISPLAY_VERSION=${VARKO_DISPLAY_VERSION}
        -P ${CMAKE_CURRENT_LIST_DIR}/WebPageFiles.cmake
    DEPENDS varko $<TARGET_FILE:varko> ${web_sources} ${CMAKE_CURRENT_LIST_DIR}/WebPageFiles.cmake
        ${PROJECT_SOURCE_DIR}/resources/icon/varko-32.png
    VERBATIM
)
add_custom_target(varko_web_page ALL DEPENDS ${web_zip})
