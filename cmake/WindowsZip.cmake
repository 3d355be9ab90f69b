# The Windows download beside VARKO.EXE: the program, its licence, the notices of what it
# carries (DejaVu Sans, Qt, MinGW-w64's runtime) and a short text for players, in a zip that
# two builds of the same commit write byte for byte alike. The notices are made from the texts
# Debian ships with those packages, written out in full: a Windows user has no Debian to look in.
set(windows ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(notices ${CMAKE_CURRENT_BINARY_DIR}/notices)

# Where the game's source is, for the Qt notice: a relinked program starts from it.
if(VARKO_HOMEPAGE)
    set(VARKO_SOURCE_WHERE "from its home page, ${VARKO_HOMEPAGE}.")
else()
    set(VARKO_SOURCE_WHERE "from whoever gave you this zip, who must offer it beside the zip.")
endif()
execute_process(COMMAND dpkg-query -W -f=\${source:Version} qt6-base-dev
    OUTPUT_VARIABLE VARKO_QT_SOURCE_VERSION COMMAND_ERROR_IS_FATAL ANY)
# The compiler and runtime packages, for the MinGW-w64 notice.
execute_process(COMMAND dpkg-query -W -f=\${Version} gcc-mingw-w64-x86-64-posix
    OUTPUT_VARIABLE VARKO_MINGW_GCC_VERSION COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-query -W -f=\${Version} mingw-w64-x86-64-dev
    OUTPUT_VARIABLE VARKO_MINGW_RUNTIME_VERSION COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/qt-windows --line
    OUTPUT_VARIABLE VARKO_QT_CONFIGURE_LINE OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
configure_file(${windows}/README.TXT ${notices}/README.TXT @ONLY)
foreach(text QT-LICENSE.TXT MINGW-LICENSE.TXT)
    configure_file(${windows}/${text}.in ${notices}/${text}.head @ONLY)
endforeach()

# Debian's copyright files, as the packages of the build machine ship them.
set(font_copyright /usr/share/doc/fonts-dejavu-core/copyright)
set(qt_copyright /usr/share/doc/libqt6core6/copyright)
set(gcc_copyright /usr/share/doc/gcc-mingw-w64-base/copyright)
set(mingw_copyright /usr/share/doc/mingw-w64-common/copyright)
set(common_licenses /usr/share/common-licenses)
# The parts of Qt's own third-party code that the static Qt links (its bundled libraries and
# what Core and Gui compile in), by their paragraphs in Debian's copyright file.
set(qt_parts
    "HarfBuzz=src/3rdparty/harfbuzz-ng/*"
    "PCRE2=src/3rdparty/pcre2/src/*"
    "PCRE2's JIT compiler (sljit)=src/3rdparty/pcre2/src/sljit/*"
    "zlib=src/3rdparty/zlib/src/*"
    "libpng=src/3rdparty/libpng/*.c"
    "double-conversion=src/3rdparty/double-conversion/*"
    "Easing equations=src/3rdparty/easing/*"
    "MD4 and MD5=src/3rdparty/md4/*"
    "SHA-224 to SHA-512 (RFC 6234)=src/3rdparty/rfc6234/*"
    "SHA-3 (Keccak)=src/3rdparty/sha3/*"
    "SHA-3's byte order header=src/3rdparty/sha3/brg_endian.h"
    "TinyCBOR=src/3rdparty/tinycbor/*"
)
list(TRANSFORM qt_parts PREPEND "${qt_copyright}::")

set(notice_tool ${PROJECT_SOURCE_DIR}/tools/windows-notice)
macro(varko_notice name)
    add_custom_command(
        OUTPUT ${notices}/${name}
        COMMAND Python3::Interpreter ${notice_tool} ${notices}/${name} ${ARGN}
        DEPENDS ${notice_tool} ${font_copyright} ${qt_copyright} ${gcc_copyright}
            ${mingw_copyright} ${notices}/QT-LICENSE.TXT.head ${notices}/MINGW-LICENSE.TXT.head
        VERBATIM
    )
endmacro()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
varko_notice(FONT-LICENSE.TXT "${font_copyright}::DejaVu Sans, the face of the game's texts=*")
varko_notice(QT-LICENSE.TXT ${notices}/QT-LICENSE.TXT.head ${qt_parts}
    ${common_licenses}/LGPL-3 ${common_licenses}/GPL-3)
varko_notice(MINGW-LICENSE.TXT ${notices}/MINGW-LICENSE.TXT.head
    "${gcc_copyright}::GCC RUNTIME LIBRARY EXCEPTION...libquadmath/*.[hc]:"
    "${mingw_copyright}::winpthreads=mingw-w64-libraries/winpthreads/*"
    "${mingw_copyright}::winpthreads' pthread.h=mingw-w64-libraries/winpthreads/include/pthread.h"
    "${mingw_copyright}::MinGW-w64=*")

set(VARKO_WINDOWS_ZIP "${PROJECT_BINARY_DIR}/varko-${VARKO_DISPLAY_VERSION}-windows-x86_64.zip")
add_custom_command(
    OUTPUT ${VARKO_WINDOWS_ZIP}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/windows-zip ${VARKO_WINDOWS_ZIP}
        ${VARKO_RELEASE_DATE}
        VARKO.EXE=$<TARGET_FILE:varko>
        LICENSE.TXT=${PROJECT_SOURCE_DIR}/LICENSE
        FONT-LICENSE.TXT=${notices}/FONT-LICENSE.TXT
        QT-LICENSE.TXT=${notices}/QT-LICENSE.TXT
        MINGW-LICENSE.TXT=${notices}/MINGW-LICENSE.TXT
        README.TXT=${notices}/README.TXT
    DEPENDS varko ${PROJECT_SOURCE_DIR}/tools/windows-zip ${PROJECT_SOURCE_DIR}/LICENSE
        ${notices}/FONT-LICENSE.TXT ${notices}/QT-LICENSE.TXT ${notices}/MINGW-LICENSE.TXT
        ${notices}/README.TXT
    VERBATIM
)
add_custom_target(varko_windows_zip ALL DEPENDS ${VARKO_WINDOWS_ZIP})
