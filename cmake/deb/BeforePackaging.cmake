# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once every component is installed into its staging
# folder, before the Debian packages are written. It reads the library component as staged,
# whichever shared libraries that component holds.
#
# CPack installs each component into a folder of that name under CPACK_TEMPORARY_DIRECTORY.
set(library_root "${CPACK_TEMPORARY_DIRECTORY}/${CPACK_SETUP_LIBRARY_COMPONENT}")
file(GLOB_RECURSE shared_objects LIST_DIRECTORIES false "${library_root}/*.so.*")
if(NOT shared_objects)
    message(FATAL_ERROR "The ${CPACK_SETUP_LIBRARY_COMPONENT} component holds no shared library "
                        "under ${library_root}")
endif()

# The program and the Designer plugin link the library, which need not be installed where the
# packages are built: dpkg-shlibdeps finds it in its staging folder instead. It knows no package
# for it there, so the dependency on the library package is stated
# (CPACK_COMPONENT_<component>_DEPENDS).
set(library_folders)
foreach(shared_object IN LISTS shared_objects)
    get_filename_component(folder "${shared_object}" DIRECTORY)
    list(APPEND library_folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES library_folders)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${library_folders})

# The symbols file, which dpkg-gensymbols writes from the libraries' exported symbols: a program
# built against them depends on the version that brought the newest symbol it uses. Each library
# in it names the development package a package builds against (Build-Depends-Package).
string(TOUPPER "${CPACK_SETUP_LIBRARY_COMPONENT}" component_upper)
set(package "${CPACK_DEBIAN_${component_upper}_PACKAGE_NAME}")
get_filename_component(symbols_folder "${CPACK_SETUP_SYMBOLS_FILE}" DIRECTORY)
file(MAKE_DIRECTORY "${symbols_folder}")
execute_process(COMMAND dpkg-gensymbols -q "-p${package}" "-P${library_root}"
                        "-v${CPACK_PACKAGE_VERSION}" "-O${CPACK_SETUP_SYMBOLS_FILE}"
                COMMAND_ERROR_IS_FATAL ANY)
file(READ "${CPACK_SETUP_SYMBOLS_FILE}" symbols)
# A library's first line names it and the package holding it; its symbols follow, indented.
string(REGEX REPLACE "(^|\n)([^ \n*|#][^\n]*)"
       "\\1\\2\n* Build-Depends-Package: ${CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME}" symbols
       "${symbols}")
file(WRITE "${CPACK_SETUP_SYMBOLS_FILE}" "${symbols}")
