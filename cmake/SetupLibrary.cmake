# The setup controls' libraries as other cards' templates get them: one version for all of
# them, and one CMake package (SetupCtrls) whose targets are SetupCtrls::SetupCtrls and
# SetupCtrls::SetupSupport.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(GenerateExportHeader)

# The major version is the libraries' SONAME: a template built against libsetupctrls.so.2 keeps
# running on every 2.x, and a change that breaks it raises the major number (abi/ holds what a
# 2.x must stay compatible with).
set(SETUPCTRLS_VERSION 2.0.0)
set(SETUPCTRLS_SOVERSION 2)
set(SETUPCTRLS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/SetupCtrls)
# Installed, a template includes <SetupCtrls/X.h>; in the build tree the same names are
# forwarding headers in this folder, beside the generated export headers.
set(SETUPCTRLS_BUILD_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)

# Only what the installed headers declare is exported. The tests and benchmarks also reach the
# classes the libraries keep to themselves, which the *_TESTS_EXPORT macros export in a build
# with either of them; the build that ships (tools/build-package.sh) has neither, so its
# libraries show their public face alone, which is what the ABI and symbol checks read.
if(SETUP_BUILD_TESTS OR SETUP_BUILD_BENCH)
    set(SETUP_EXPORT_INTERNALS ON)
else()
    set(SETUP_EXPORT_INTERNALS OFF)
endif()

# Declares a library of the setup controls, NAME with the alias SetupCtrls::EXPORT_NAME: shared
# and versioned for other cards' templates, or static where the controls are linked into one
# instrumented executable each.
function(setup_add_library name export_name)
    if(SETUP_SHARED_CONTROLS)
        add_library(${name} SHARED ${ARGN})
    else()
        add_library(${name} STATIC ${ARGN})
    endif()
    add_library(SetupCtrls::${export_name} ALIAS ${name})
    set_target_properties(${name} PROPERTIES
                          VERSION ${SETUPCTRLS_VERSION}
                          SOVERSION ${SETUPCTRLS_SOVERSION}
                          EXPORT_NAME ${export_name}
                          POSITION_INDEPENDENT_CODE ON)
    setup_hide_symbols(${name})
    # <name>_export.h: NAME_EXPORT for what the installed headers declare, NAME_TESTS_EXPORT for
    # the internals the tests reach (see SETUP_EXPORT_INTERNALS). The latter depends on a
    # definition of this build tree, so the installed header is the same whichever build wrote it.
    string(TOUPPER ${name} upper)
    set(tests_export "
#ifdef ${upper}_EXPORT_INTERNALS
#define ${upper}_TESTS_EXPORT ${upper}_EXPORT
#else
#define ${upper}_TESTS_EXPORT ${upper}_NO_EXPORT
#endif
")
    generate_export_header(${name}
        EXPORT_FILE_NAME ${SETUPCTRLS_BUILD_INCLUDE_DIR}/SetupCtrls/${name}_export.h
        CUSTOM_CONTENT_FROM_VARIABLE tests_export)
    setup_export_internals(${name} ${name})
    if(NOT SETUP_SHARED_CONTROLS)
        target_compile_definitions(${name} PUBLIC ${upper}_STATIC_DEFINE)
    endif()
    target_include_directories(${name} PUBLIC
                               $<BUILD_INTERFACE:${SETUPCTRLS_BUILD_INCLUDE_DIR}>
                               $<BUILD_INTERFACE:${SETUPCTRLS_BUILD_INCLUDE_DIR}/SetupCtrls>
                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endfunction()

# Compiles TARGET (a library of the setup controls or an object library compiled into one) with
# every symbol hidden that is not marked for export.
function(setup_hide_symbols target)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# TARGET's sources are compiled into LIBRARY: they export as LIBRARY's own do, and in a build for
# the tests the internals too. Consumers in this tree see the same definitions, so that a test
# declares what the library defines.
function(setup_export_internals target library)
    string(TOUPPER ${library} upper)
    target_compile_definitions(${target} PRIVATE ${library}_EXPORTS)
    if(SETUP_EXPORT_INTERNALS)
        target_compile_definitions(${target} PUBLIC $<BUILD_INTERFACE:${upper}_EXPORT_INTERNALS>)
    endif()
endfunction()

# Installs a library of the setup controls with its public headers, all into one include
# folder, include/SetupCtrls, with its export header. In the build tree the same folder holds a
# forwarding header for each, so that <SetupCtrls/X.h> is found here as it is once installed.
# The list of public headers is kept as the target's SETUP_PUBLIC_HEADERS property: the symbol
# and ABI checks read it. Only the shared libraries are installed; statically linked, the
# controls exist for the instrumented builds, which install nothing.
function(setup_install_library target)
    # The libraries' reference (cmake/Docs.cmake) documents exactly these headers, also in a
    # build that installs nothing.
    set(headers)
    foreach(header IN LISTS ARGN)
        get_filename_component(header ${header} ABSOLUTE)
        get_filename_component(name ${header} NAME)
        set(forward ${SETUPCTRLS_BUILD_INCLUDE_DIR}/SetupCtrls/${name})
        set(content "#include \"${header}\"\n")
        if(EXISTS ${forward})
            file(READ ${forward} present)
        else()
            set(present "")
        endif()
        if(NOT present STREQUAL content)
            file(WRITE ${forward} "${content}")
        endif()
        set_property(GLOBAL APPEND PROPERTY SETUP_FORWARDED_HEADERS ${forward})
        set_property(GLOBAL APPEND PROPERTY SETUP_PUBLIC_HEADERS ${header})
        list(APPEND headers ${header})
    endforeach()
    set_property(TARGET ${target} PROPERTY SETUP_PUBLIC_HEADERS ${headers})
    if(NOT SETUP_SHARED_CONTROLS)
        return()
    endif()
    install(TARGETS ${target} EXPORT SetupCtrlsTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
                    NAMELINK_COMPONENT development)
    install(FILES ${headers} ${SETUPCTRLS_BUILD_INCLUDE_DIR}/SetupCtrls/${target}_export.h
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/SetupCtrls COMPONENT development)
endfunction()

# The CMake package, once every library of it is declared.
function(setup_install_package)
    # A header taken out of the installed lists loses its forwarding header too: the build tree
    # offers what an installation offers, and the ABI and symbol checks read this folder.
    get_property(forwarded GLOBAL PROPERTY SETUP_FORWARDED_HEADERS)
    file(GLOB present ${SETUPCTRLS_BUILD_INCLUDE_DIR}/SetupCtrls/*.h)
    foreach(header IN LISTS present)
        if(NOT header IN_LIST forwarded AND NOT header MATCHES "_export\\.h$")
            file(REMOVE ${header})
        endif()
    endforeach()
    if(NOT SETUP_SHARED_CONTROLS)
        return()
    endif()
    install(EXPORT SetupCtrlsTargets NAMESPACE SetupCtrls:: DESTINATION ${SETUPCTRLS_CMAKE_DIR}
            COMPONENT development)
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/SetupCtrlsConfig.cmake.in
                                  ${PROJECT_BINARY_DIR}/SetupCtrlsConfig.cmake
                                  INSTALL_DESTINATION ${SETUPCTRLS_CMAKE_DIR})
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/SetupCtrlsConfigVersion.cmake
                                     VERSION ${SETUPCTRLS_VERSION}
                                     COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/SetupCtrlsConfig.cmake
                  ${PROJECT_BINARY_DIR}/SetupCtrlsConfigVersion.cmake
            DESTINATION ${SETUPCTRLS_CMAKE_DIR} COMPONENT development)
endfunction()

# A pkg-config file for a library of the setup controls, for templates built with another build
# system: `pkg-config --cflags --libs NAME`. Its prefix is found from the file's own place, so the
# same file serves the packages under /usr and an install under any --prefix.
function(setup_install_pkgconfig target description requires)
    if(NOT SETUP_SHARED_CONTROLS)
        return()
    endif()
    set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
    file(RELATIVE_PATH to_prefix /prefix/${pkgconfig_dir} /prefix)
    string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
    set(content "prefix=\${pcfiledir}/${to_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: ${target}
Description: ${description}
Version: ${SETUPCTRLS_VERSION}
Requires: ${requires}
Libs: -L\${libdir} -l${target}
Cflags: -I\${includedir}
")
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/pkgconfig/${target}.pc CONTENT "${content}")
    install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${target}.pc DESTINATION ${pkgconfig_dir}
            COMPONENT development)
endfunction()
