# Who the program is to the desktop and to the package manager, and how its Debian package is made.

# Addresses the project may have one day; none is invented, and an empty one is left out.
set(VARKO_HOMEPAGE "" CACHE STRING "Home page named by the metainfo and the package (empty: none)")
set(VARKO_SCREENSHOT_URL "" CACHE STRING "Address of a screenshot for software centres (empty: none)")
foreach(address VARKO_HOMEPAGE VARKO_SCREENSHOT_URL)
    # Goes into XML and a control file as it is: no quoting is done, so none may be needed.
    if(NOT ${address} STREQUAL "" AND NOT ${address} MATCHES "^https?://[^ \t\"'<>&]+$")
        message(FATAL_ERROR "${address} must be an http(s) address or empty, not '${${address}}'")
    endif()
endforeach()

# Debian keeps games out of bin/: /usr/games, or /usr/local/games for a local install.
set(VARKO_INSTALL_GAMESDIR "games")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "varko")
set(CPACK_PACKAGE_VENDOR "${VARKO_DEVELOPERS}")
# The package carries the version the program shows; the Windows record keeps all four numbers.
set(CPACK_PACKAGE_VERSION "${VARKO_DISPLAY_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VARKO_DEVELOPERS} <${VARKO_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small mouse-driven target game")
set(CPACK_PACKAGE_DESCRIPTION
    "Targets fly across eight lanes of a grey play area: bullseyes, clocks,
spiders, globes, clouds and a furry creature. Click to fire bullets that rise
and shrink as they fly away; at most four are in the air at once. Finish a
round to see how many you hit and your skill rating.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
if(VARKO_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VARKO_HOMEPAGE}")
endif()
# Dependencies come from the libraries the program really links. Qt's Wayland plugin lets the
# game run as a Wayland client (without it Qt falls back to XWayland); libcanberra is opened
# only for a beep on Wayland: the game runs without either, silent there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
if(VARKO_WAYLAND)
    string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", libcanberra0")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Every time stamp in the package is SOURCE_DATE_EPOCH: the caller's, or else the commit's.
set(CPACK_VARKO_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/PackageDate.cmake")

include(CPack)
