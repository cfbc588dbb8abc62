# Installation in the standard places of a desktop system, and the Debian packages built from it.
#
# The program is built as bin/Settings, but "Settings" is far too generic a name for a shared
# bin directory. It is installed as a target into its own libexec folder, so that CMake still
# drops the build tree's RPATH and strips it for --strip and CPack, and bin/tk4108-settings is a
# relative link to it, which is also what the desktop entry runs.
#
# Each install component is one Debian package: `program` (the utility, installed here),
# `library` (the setup controls' shared libraries) and `development` (their headers, CMake
# package, namelink and Designer plugin), those two installed where they are built, and
# `documentation` (the libraries' reference, cmake/Docs.cmake). The reference is built only for
# its package, never by the plain build, so a full `cmake --install` leaves it out: only an
# install of that component (CPack's) installs it.
include(GNUInstallDirs)

set(SETUP_APP_ID com.norvale.TK4108Settings)
set(SETUP_COMMAND tk4108-settings)
set(SETUP_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

# The packages' names. The library package is named after the SONAME it ships, as Debian names
# library packages: a new major version is a new package that installs beside the old one.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${SETUP_COMMAND})
set(SETUP_PACKAGE_COMPONENTS program)
if(SETUP_SHARED_CONTROLS)
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libsetupctrls${SETUPCTRLS_SOVERSION})
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libsetupctrls-dev)
    list(APPEND SETUP_PACKAGE_COMPONENTS library development)
    if(SETUP_DOCS)
        set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_NAME libsetupctrls-doc)
        list(APPEND SETUP_PACKAGE_COMPONENTS documentation)
    endif()
endif()

install(TARGETS Settings RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/${SETUP_COMMAND}
        COMPONENT program)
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
" COMPONENT program)

install(FILES ${SETUP_DATA_DIR}/${SETUP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES ${SETUP_DATA_DIR}/${SETUP_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
install(FILES ${SETUP_DATA_DIR}/icons/${SETUP_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${SETUP_DATA_DIR}/icons/hicolor/${size}x${size}/apps/${SETUP_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT program)
endforeach()

# The licence statement, the change log and the manual page, the last two compressed as Debian
# ships them: gzip -9n, without name or time stamp, so that rebuilding gives the same bytes. Every
# package has the licence statement and the change log in a doc folder of its own name.
find_program(SETUP_GZIP gzip REQUIRED)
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
foreach(component IN LISTS SETUP_PACKAGE_COMPONENTS)
    string(TOUPPER ${component} component_upper)
    set(packaged_only)
    if(component STREQUAL documentation)
        set(packaged_only EXCLUDE_FROM_ALL)
    endif()
    install(FILES ${SETUP_DATA_DIR}/copyright ${SETUP_CHANGELOG_GZ}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${component_upper}_PACKAGE_NAME}
            COMPONENT ${component} ${packaged_only})
endforeach()
install(FILES ${SETUP_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)

# The reference: the HTML pages in the package's doc folder, registered with doc-base, and the
# Qt Help file in Qt's documentation folder, where Qt Creator and Qt Assistant look for it.
# doxygen's own jquery.js bundles jQuery with plugins for features the pages leave out
# (docs/Doxyfile.in); the pages need jQuery alone, so the file is a link to Debian's
# (libjs-jquery), which the package depends on, and not a second copy that no security update
# reaches. The help project (index.qhp) is compiled into the Qt Help file and not shipped, nor is
# the data of the dynamic menus that the pages, with static menus, never load (menudata.js).
if("documentation" IN_LIST SETUP_PACKAGE_COMPONENTS)
    set(docs_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_DOCUMENTATION_PACKAGE_NAME})
    install(DIRECTORY ${SETUP_DOCS_HTML}/ DESTINATION ${docs_dir}/html
            COMPONENT documentation EXCLUDE_FROM_ALL
            PATTERN jquery.js EXCLUDE
            PATTERN index.qhp EXCLUDE
            PATTERN menudata.js EXCLUDE)
    install(FILES ${SETUP_DOCS_QCH} DESTINATION ${QT6_INSTALL_DOCS}
            COMPONENT documentation EXCLUDE_FROM_ALL)
    file(RELATIVE_PATH jquery_link_target /prefix/${docs_dir}/html
         /prefix/${CMAKE_INSTALL_DATADIR}/javascript/jquery/jquery.js)
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${docs_dir}/html/jquery.js\")
        message(STATUS \"Installing: \${link}\")
        file(CREATE_LINK \"${jquery_link_target}\" \"\${link}\" SYMBOLIC)
    " COMPONENT documentation EXCLUDE_FROM_ALL)
    # doc-base names the pages by their absolute place: the prefix is the one installed to.
    install(CODE "
        set(SETUP_DOCS_INDEX \"\${CMAKE_INSTALL_PREFIX}/${docs_dir}/html\")
        set(doc_base \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/doc-base\")
        message(STATUS \"Installing: \${doc_base}/${CPACK_DEBIAN_DOCUMENTATION_PACKAGE_NAME}.setupctrls-reference\")
        configure_file(\"${SETUP_DATA_DIR}/setupctrls-reference.doc-base.in\"
            \"\${doc_base}/${CPACK_DEBIAN_DOCUMENTATION_PACKAGE_NAME}.setupctrls-reference\" @ONLY)
    " COMPONENT documentation EXCLUDE_FROM_ALL)
endif()

# The packaging tools' habit, which lintian expects: release binaries carry no compiler
# identification (.comment) or bare .note section once stripped. This runs last in every
# component's install and takes each ELF file that component installed (program, libraries,
# Designer plugin) from the files it wrote, so that a library added to a component is covered
# without being named here.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
            set(file \"\$ENV{DESTDIR}\${installed}\")
            if(IS_SYMLINK \"\${file}\")
                continue()
            endif()
            file(READ \"\${file}\" magic LIMIT 4 HEX)
            if(magic STREQUAL \"7f454c46\")
                execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                    --remove-section=.note \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endforeach()
    endif()
" ALL_COMPONENTS)

# The Debian packages: `make package`, or `cpack -G DEB` in the build folder. One package per
# component; with the setup controls linked into the program, that is the program's alone.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${SETUP_PACKAGE_COMPONENTS})
set(CPACK_PACKAGE_NAME ${SETUP_COMMAND})
set(CPACK_PACKAGE_VENDOR NORVALE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "NORVALE Support <support@norvale.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Control files other than the maintainer scripts are not executable, whatever their source's mode.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps turns each package's linked libraries into its Depends (libqt6widgets6,
# libjpeg62-turbo, ...). The X11 platform plugin Qt loads at run time lies in libqt6gui6, which
# the program links, so it is covered as well.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Each package's description: its synopsis, then the extended description. lintian wants the
# latter within 80 columns, its leading space included.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "jumper settings utility for the NORVALE TK-4108 I/O card\n\
Shows a photograph of the TK-4108 PCI digital input/output card with glowing\n\
spots over its features. Hovering a spot explains the feature; for a jumper\n\
option the program shows check boxes and drawn jumpers that mirror each other,\n\
so the user sees exactly which jumpers to close before installing the card.")
# The icon theme that owns the icon folders; the program runs without it.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS hicolor-icon-theme)
# With the setup controls linked in, the program recommends what their library package would:
# Qt's own texts in the user's language.
if(NOT SETUP_SHARED_CONTROLS)
    string(APPEND CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS ", qt6-translations-l10n")
endif()

if(SETUP_SHARED_CONTROLS)
    # The program and the development files need the library of exactly their own build:
    # dpkg-shlibdeps cannot tell, since the library is not installed where it runs.
    set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
    set(CPACK_COMPONENT_PROGRAM_DEPENDS library)
    set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
    # All three come from this one source tree, whose change log they carry.
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_SOURCE ${SETUP_COMMAND})
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SOURCE ${SETUP_COMMAND})

    set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
    # Qt's own texts (the buttons of message boxes, the menu of a text box) in the user's
    # language; without them those stay English, and the rest is translated all the same.
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_RECOMMENDS qt6-translations-l10n)
    set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
        "setup controls of the NORVALE card settings utilities\n\
The controls that the settings utility of a NORVALE I/O card is made of: the\n\
photograph of the card with highlight spots over its features, the popups and\n\
spot menus that explain them, option panels with drawn jumpers, and the Help\n\
and Technical Support windows.\n\
\n\
This package contains the shared library.")
    # The shlibs file: a program built against this library depends on this package at least at
    # this version. CPack looks at every package's shared objects for it and says that the
    # Designer plugin has no SONAME: rightly, a plugin is loaded by its path, not linked.
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
    # The symbols file (written before packaging, cmake/deb/BeforePackaging.cmake) and the
    # trigger that has dpkg rebuild the loader's cache once the library is unpacked or removed.
    set(CPACK_SETUP_SYMBOLS_FILE ${CMAKE_CURRENT_BINARY_DIR}/deb/symbols)
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
        ${CPACK_SETUP_SYMBOLS_FILE} ${PROJECT_SOURCE_DIR}/cmake/deb/triggers)

    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
    # The installed headers include Qt's, and the CMake package finds Qt 6 Widgets.
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS qt6-base-dev)
    set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
        "setup controls of the NORVALE card settings utilities - development files\n\
The controls that the settings utility of a NORVALE I/O card is made of: the\n\
photograph of the card with highlight spots over its features, the popups and\n\
spot menus that explain them, option panels with drawn jumpers, and the Help\n\
and Technical Support windows.\n\
\n\
This package contains what a card's template is built with: the headers, the\n\
CMake package (find_package(SetupCtrls)) and the Qt Designer plugin that offers\n\
the controls in Designer's widget box.")

    if(SETUP_DOCS)
        set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SOURCE ${SETUP_COMMAND})
        set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SECTION doc)
        set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_ARCHITECTURE all)
        set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_DEPENDS libjs-jquery)
        set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS ${CPACK_DEBIAN_DOCUMENTATION_PACKAGE_NAME})
        set(CPACK_DEBIAN_DOCUMENTATION_DESCRIPTION
            "setup controls of the NORVALE card settings utilities - reference\n\
The controls that the settings utility of a NORVALE I/O card is made of: the\n\
photograph of the card with highlight spots over its features, the popups and\n\
spot menus that explain them, option panels with drawn jumpers, and the Help\n\
and Technical Support windows.\n\
\n\
This package contains the reference of the libraries' classes, properties,\n\
signals and functions, as HTML and as a Qt Help file for Qt Creator and Qt\n\
Assistant.")
    endif()

    set(CPACK_SETUP_LIBRARY_COMPONENT library)
    list(APPEND CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb/BeforePackaging.cmake)
    list(APPEND CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb/AfterPackaging.cmake)
endif()
include(CPack)
