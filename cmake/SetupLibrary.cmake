# The setup controls' libraries as other cards' templates get them: one version for all of
# them, and one CMake package (SetupCtrls) whose targets are SetupCtrls::SetupCtrls and
# SetupCtrls::SetupSupport.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The major version is the libraries' SONAME: a template built against libsetupctrls.so.1 keeps
# running on every 1.x, and a change that breaks it raises the major number.
set(SETUPCTRLS_VERSION 1.0.0)
set(SETUPCTRLS_SOVERSION 1)
set(SETUPCTRLS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/SetupCtrls)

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
endfunction()

# Installs a library of the setup controls with its public headers, all into one include
# folder. Only the shared libraries are installed; statically linked, the controls exist for the
# instrumented builds, which install nothing.
function(setup_install_library target)
    # The libraries' reference (cmake/Docs.cmake) documents exactly these headers, also in a
    # build that installs nothing.
    foreach(header IN LISTS ARGN)
        get_filename_component(header ${header} ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY SETUP_PUBLIC_HEADERS ${header})
    endforeach()
    if(NOT SETUP_SHARED_CONTROLS)
        return()
    endif()
    install(TARGETS ${target} EXPORT SetupCtrlsTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
                    NAMELINK_COMPONENT development)
    install(FILES ${ARGN} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/SetupCtrls
            COMPONENT development)
endfunction()

# The CMake package, once every library of it is declared.
function(setup_install_package)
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
