# The one way the program embeds files. Resources of format 1 carry no file dates (zstd would
# need format 3), so the embedded bytes do not depend on when their files were checked out or
# made: two builds of one commit give the same program.
#   varko_add_resources(TARGET NAME PREFIX <prefix> BASE <folder> FILES <file>...)
function(varko_add_resources target name)
    qt_add_resources(${target} "${name}" ${ARGN} OPTIONS --format-version 1 --no-zstd)
endfunction()
