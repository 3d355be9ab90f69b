# Run by the install: writes the menu entry with the game's installed path and lists it in the
# install manifest. Set before it: VARKO_ENTRY_TEMPLATE (the entry with @VARKO_INSTALLED_GAME@
# in it), VARKO_INSTALLED_GAME (the game's absolute path) and VARKO_ENTRY (where it goes).
cmake_policy(VERSION 3.25) # an install script starts with old policies: @VAR@ would expand

# Exec is a command line: a path with a space or another reserved character is quoted, and
# inside the quotes " ` $ \ are escaped; % would start a field code. Then, like every value,
# it escapes its backslashes once more. TryExec is a plain value.
set(exec "${VARKO_INSTALLED_GAME}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
# GLib looks for Exec's program before it expands the field codes, and finds no program whose
# path holds the doubled %: such a path goes to env, which GLib finds and which gets it whole.
if(VARKO_INSTALLED_GAME MATCHES "%")
    set(exec "env ${exec}")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\\" "\\\\" try_exec "${VARKO_INSTALLED_GAME}")

file(READ "${VARKO_ENTRY_TEMPLATE}" entry)
string(REPLACE "\nTryExec=@VARKO_INSTALLED_GAME@\n" "\nTryExec=${try_exec}\n" entry "${entry}")
string(REPLACE "\nExec=@VARKO_INSTALLED_GAME@\n" "\nExec=${exec}\n" entry "${entry}")
if(entry MATCHES "@VARKO_INSTALLED_GAME@")
    message(FATAL_ERROR "${VARKO_ENTRY_TEMPLATE}: the game's path is asked for outside Exec and TryExec")
endif()

set(desktop "$ENV{DESTDIR}${VARKO_ENTRY}")
message(STATUS "Installing: ${desktop}")
get_filename_component(folder "${desktop}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${desktop}" "${entry}")
file(CHMOD "${desktop}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The manifest lists files where they are installed, as CMake's own lines do: without DESTDIR.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${VARKO_ENTRY}")
