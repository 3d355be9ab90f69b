# The compiler and linker flags a Debian package is built with, as dpkg-buildflags gives them
# with every hardening feature on: fortified functions, stack protector, read-only relocations
# bound at start-up, position-independent code. Source and build folders are mapped out of the
# program and its debug data, so that the same commit built anywhere gives the same bytes.
find_program(VARKO_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT VARKO_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "VARKO_DEBIAN_BUILDFLAGS needs dpkg-buildflags (package dpkg-dev)")
endif()

function(varko_dpkg_flags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${VARKO_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # dpkg maps the folder it was started in; the two folders that matter are mapped below.
    # Optimisation and debug information are the build type's to choose.
    list(FILTER flags EXCLUDE REGEX "^-f(file|debug|macro)-prefix-map=|^-O.*$|^-g$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

varko_dpkg_flags(CPPFLAGS cppflags)
varko_dpkg_flags(CXXFLAGS cxxflags)
varko_dpkg_flags(LDFLAGS ldflags)
# The build folder first: GCC applies the last map that matches, and the build folder may lie
# inside the source folder.
add_compile_options(${cppflags} ${cxxflags}
    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=."
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
add_link_options(${ldflags})
message(STATUS "Debian build flags: ${cppflags} ${cxxflags} ${ldflags}")
