# The reference of the setup controls' libraries: doxygen over exactly the headers that
# setup_install_library installs (cmake/SetupLibrary.cmake records them), written as HTML and as
# a Qt Help file for Qt Creator and Qt Assistant. `cmake --build build --target docs` writes both
# into build/docs/; nothing else builds them, so the plain build pays nothing for them. The
# Debian package of the documentation (cmake/Install.cmake) and the documentation check
# (tests/docs) use the same configuration.
find_program(SETUP_DOXYGEN doxygen)
# Qt 6's help generator lies in Qt's libexec folder; a qhelpgenerator on the PATH may be Qt 5's.
find_program(SETUP_QHELPGENERATOR qhelpgenerator
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} NO_DEFAULT_PATH)
if(NOT SETUP_DOXYGEN OR NOT SETUP_QHELPGENERATOR)
    message(STATUS "No reference of the libraries: it needs doxygen and Qt 6's qhelpgenerator "
                   "(Debian: doxygen, qt6-documentation-tools)")
    set(SETUP_DOCS OFF)
    return()
endif()
set(SETUP_DOCS ON)

get_property(SETUP_DOCS_HEADER_LIST GLOBAL PROPERTY SETUP_PUBLIC_HEADERS)
# Quoted one by one, so that a source folder with a space in its path is read right.
list(TRANSFORM SETUP_DOCS_HEADER_LIST PREPEND "\"" OUTPUT_VARIABLE quoted_headers)
list(TRANSFORM quoted_headers APPEND "\"")
list(JOIN quoted_headers " " SETUP_DOCS_HEADERS)
set(SETUP_DOCS_MAINPAGE ${PROJECT_SOURCE_DIR}/docs/mainpage.md)
# Installed, the headers lie side by side in one folder; the reference shows them so, with no
# pages for the source tree's folders, by taking each header's folder off its path.
set(strip_folders ${PROJECT_SOURCE_DIR}/docs)
foreach(header IN LISTS SETUP_DOCS_HEADER_LIST)
    get_filename_component(folder ${header} DIRECTORY)
    list(APPEND strip_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES strip_folders)
list(TRANSFORM strip_folders PREPEND "\"")
list(TRANSFORM strip_folders APPEND "\"")
list(JOIN strip_folders " " SETUP_DOCS_STRIP_FROM_PATH)
set(SETUP_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
set(SETUP_DOCS_HTML ${SETUP_DOCS_OUTPUT}/html)
set(SETUP_DOCS_QCH_NAME setupctrls.qch)
set(SETUP_DOCS_QCH ${SETUP_DOCS_OUTPUT}/${SETUP_DOCS_QCH_NAME})
string(REPLACE "." "" SETUPCTRLS_VERSION_NODOTS ${SETUPCTRLS_VERSION})
set(SETUP_DOCS_QHP YES)
set(SETUP_DOCS_DOXYFILE ${SETUP_DOCS_OUTPUT}/Doxyfile)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${SETUP_DOCS_DOXYFILE} @ONLY)

# doxygen writes the help project (index.qhp) beside the pages; the help generator is run here
# rather than by doxygen, which would go on without a word if it failed. Pages of a header that
# is no longer installed must not linger, so the HTML folder is written afresh.
add_custom_command(OUTPUT ${SETUP_DOCS_HTML}/index.html ${SETUP_DOCS_QCH}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${SETUP_DOCS_HTML}
    COMMAND ${SETUP_DOXYGEN} ${SETUP_DOCS_DOXYFILE}
    COMMAND ${SETUP_QHELPGENERATOR} ${SETUP_DOCS_HTML}/index.qhp -o ${SETUP_DOCS_QCH}
    DEPENDS ${SETUP_DOCS_DOXYFILE} ${SETUP_DOCS_MAINPAGE} ${SETUP_DOCS_HEADER_LIST}
    WORKING_DIRECTORY ${SETUP_DOCS_OUTPUT}
    COMMENT "Writing the libraries' reference (HTML and Qt Help)"
    VERBATIM)
add_custom_target(docs DEPENDS ${SETUP_DOCS_HTML}/index.html ${SETUP_DOCS_QCH})
