# Installation in the standard places of a desktop system, and the Debian package built from it.
#
# The program is built as bin/Settings, but "Settings" is far too generic a name for a shared
# bin directory. It is installed as a target into its own libexec folder, so that CMake still
# drops the build tree's RPATH and strips it for --strip and CPack, and bin/tk4108-settings is a
# relative link to it, which is also what the desktop entry runs.
include(GNUInstallDirs)

set(SETUP_APP_ID com.norvale.TK4108Settings)
set(SETUP_COMMAND tk4108-settings)
set(SETUP_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(TARGETS Settings RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/${SETUP_COMMAND})
# With the setup controls shared, the program finds their library from its own place, whatever
# prefix it was installed under.
if(SETUP_SHARED_CONTROLS)
    file(RELATIVE_PATH program_to_library /prefix/${CMAKE_INSTALL_LIBEXECDIR}/${SETUP_COMMAND}
         /prefix/${CMAKE_INSTALL_LIBDIR})
    set_target_properties(Settings PROPERTIES INSTALL_RPATH "$ORIGIN/${program_to_library}")
endif()

# Both folders are relative to the prefix, so the link holds whatever prefix the install or the
# package uses.
file(RELATIVE_PATH SETUP_LINK_TARGET /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${CMAKE_INSTALL_LIBEXECDIR}/${SETUP_COMMAND}/Settings)
install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${SETUP_COMMAND}\")
    message(STATUS \"Installing: \${link}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"${SETUP_LINK_TARGET}\" \"\${link}\" SYMBOLIC)
")

# The packaging tools' habit, which lintian expects: release binaries carry no compiler
# identification (.comment) or bare .note section once stripped.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/${SETUP_COMMAND}/Settings\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
")

install(FILES ${SETUP_DATA_DIR}/${SETUP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SETUP_DATA_DIR}/${SETUP_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SETUP_DATA_DIR}/icons/${SETUP_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${SETUP_DATA_DIR}/icons/hicolor/${size}x${size}/apps/${SETUP_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The licence statement, the change log and the manual page, the last two compressed as Debian
# ships them: gzip -9n, without name or time stamp, so that rebuilding gives the same bytes.
find_program(SETUP_GZIP gzip REQUIRED)
set(SETUP_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${SETUP_COMMAND})
set(SETUP_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
set(SETUP_MANPAGE_GZ ${CMAKE_CURRENT_BINARY_DIR}/doc/${SETUP_COMMAND}.1.gz)
function(setup_gzip source compressed)
    string(REGEX REPLACE "\\.gz$" "" uncompressed ${compressed})
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${uncompressed}
        COMMAND ${SETUP_GZIP} -9nf ${uncompressed}
        DEPENDS ${source}
        VERBATIM)
endfunction()
setup_gzip(${SETUP_DATA_DIR}/changelog ${SETUP_CHANGELOG_GZ})
setup_gzip(${SETUP_DATA_DIR}/${SETUP_COMMAND}.1 ${SETUP_MANPAGE_GZ})
add_custom_target(compressed_docs ALL DEPENDS ${SETUP_CHANGELOG_GZ} ${SETUP_MANPAGE_GZ})
install(FILES ${SETUP_DATA_DIR}/copyright ${SETUP_CHANGELOG_GZ} DESTINATION ${SETUP_DOC_DIR})
install(FILES ${SETUP_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian package: `make package`, or `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SETUP_COMMAND})
set(CPACK_PACKAGE_VENDOR NORVALE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "NORVALE Support <support@norvale.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jumper settings utility for the NORVALE TK-4108 I/O card")
# lintian wants the extended description within 80 columns, its leading space included.
set(CPACK_PACKAGE_DESCRIPTION
    "Shows a photograph of the TK-4108 PCI digital input/output card with glowing\n\
spots over its features. Hovering a spot explains the feature; for a jumper\n\
option the program shows check boxes and drawn jumpers that mirror each other,\n\
so the user sees exactly which jumpers to close before installing the card.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps turns the program's linked libraries into Depends (libqt6widgets6,
# libjpeg62-turbo, ...). The X11 platform plugin Qt loads at run time lies in libqt6gui6, which
# the program links, so it is covered as well.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The icon theme that owns the icon folders; the program runs without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS hicolor-icon-theme)
include(CPack)
