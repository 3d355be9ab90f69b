# The Windows download beside VARKO.EXE: the program, its licence and that of the face it
# carries (DejaVu Sans), and a short text for players, in a zip that two builds of the same commit write byte for byte alike.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/README.TXT ${CMAKE_CURRENT_BINARY_DIR}/README.TXT
    @ONLY)
set(VARKO_FONT_LICENSE /usr/share/doc/fonts-dejavu-core/copyright)
set(VARKO_WINDOWS_ZIP "${PROJECT_BINARY_DIR}/varko-${VARKO_DISPLAY_VERSION}-windows-x86_64.zip")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
    OUTPUT ${VARKO_WINDOWS_ZIP}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/windows-zip ${VARKO_WINDOWS_ZIP}
        ${VARKO_RELEASE_DATE}
        VARKO.EXE=$<TARGET_FILE:varko>
        LICENSE.TXT=${PROJECT_SOURCE_DIR}/LICENSE
        FONT-LICENSE.TXT=${VARKO_FONT_LICENSE}
        README.TXT=${CMAKE_CURRENT_BINARY_DIR}/README.TXT
    DEPENDS varko ${PROJECT_SOURCE_DIR}/tools/windows-zip ${PROJECT_SOURCE_DIR}/LICENSE
        ${VARKO_FONT_LICENSE}
        ${CMAKE_CURRENT_BINARY_DIR}/README.TXT
    VERBATIM
)
add_custom_target(varko_windows_zip ALL DEPENDS ${VARKO_WINDOWS_ZIP})
