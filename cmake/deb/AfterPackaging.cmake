# Run by CPack (CPACK_POST_BUILD_SCRIPTS) once the Debian packages are written.
#
# For a library in a folder of the loader's cache, CPack writes a postinst and a postrm that run
# ldconfig. Debian rebuilds that cache through the ldconfig trigger instead, which the library
# package declares (cmake/deb/triggers), and lintian rejects the scripts
# (maintscript-calls-ldconfig). CPack has no setting to leave them out, so dpkg-deb builds the
# library package again from its own contents without them. Scripts that do anything more than
# CPack's ldconfig call stop the build: they were put there on purpose.
string(TOUPPER "${CPACK_SETUP_LIBRARY_COMPONENT}" component_upper)
set(package "${CPACK_DEBIAN_${component_upper}_PACKAGE_NAME}")
set(library_deb)
foreach(file IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name "${file}" NAME)
    if(name MATCHES "^${package}_.*\\.deb$")
        set(library_deb "${file}")
    endif()
endforeach()
if(NOT library_deb)
    message(FATAL_ERROR "CPack wrote no ${package} package: ${CPACK_PACKAGE_FILES}")
endif()

set(unpacked "${CPACK_TOPLEVEL_DIRECTORY}/${package}-unpacked")
file(REMOVE_RECURSE "${unpacked}")
execute_process(COMMAND dpkg-deb --raw-extract "${library_deb}" "${unpacked}"
                COMMAND_ERROR_IS_FATAL ANY)
foreach(script postinst postrm)
    set(path "${unpacked}/DEBIAN/${script}")
    if(NOT EXISTS "${path}")
        continue()
    endif()
    file(READ "${path}" content)
    if(NOT content MATCHES "^#!/bin/sh\n\nset -e\n\nif \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n$")
        message(FATAL_ERROR "${package}'s ${script} does more than run ldconfig:\n${content}")
    endif()
    file(REMOVE "${path}")
endforeach()
execute_process(COMMAND dpkg-deb --root-owner-group --build "${unpacked}" "${library_deb}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${unpacked}")
