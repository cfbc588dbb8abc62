# The fuzz build decodes JPEG with libjpeg-turbo compiled from source with the same instrumentation
# as our own code: the fuzzer's coverage then reaches into the decoder, and ASan sees its writes
# into the picture's rows. Without a source tree the system library is used, uninstrumented.
set(SETUP_FUZZ_JPEG_SOURCE "" CACHE PATH
    "libjpeg-turbo source tree to build instrumented for the fuzz targets (empty: system library)")
if(NOT SETUP_FUZZ_JPEG_SOURCE)
    message(STATUS "Fuzz targets use the system libjpeg, which the fuzzer cannot see into")
    return()
endif()
if(NOT EXISTS "${SETUP_FUZZ_JPEG_SOURCE}/jpeglib.h")
    message(FATAL_ERROR "SETUP_FUZZ_JPEG_SOURCE=${SETUP_FUZZ_JPEG_SOURCE} holds no libjpeg-turbo")
endif()

include(ExternalProject)
# The C compiler of the same clang as ours, whatever CC said when the folder was first configured.
get_filename_component(cxx_folder ${CMAKE_CXX_COMPILER} DIRECTORY)
string(REGEX MATCH "^[0-9]+" clang_major ${CMAKE_CXX_COMPILER_VERSION})
find_program(SETUP_FUZZ_C_COMPILER NAMES clang-${clang_major} clang HINTS ${cxx_folder} REQUIRED)
set(jpeg_prefix ${CMAKE_BINARY_DIR}/jpeg-instrumented)
set(jpeg_library ${jpeg_prefix}/lib/${CMAKE_STATIC_LIBRARY_PREFIX}jpeg${CMAKE_STATIC_LIBRARY_SUFFIX})
set(jpeg_flags "-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer \
-fno-sanitize-recover=undefined")
# The plain C code paths, without the hand-written SIMD ones that no instrumentation reaches.
ExternalProject_Add(jpeg_instrumented
    SOURCE_DIR ${SETUP_FUZZ_JPEG_SOURCE}
    PREFIX ${jpeg_prefix}
    INSTALL_DIR ${jpeg_prefix}
    CMAKE_ARGS
        -DCMAKE_C_COMPILER=${SETUP_FUZZ_C_COMPILER}
        -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DCMAKE_C_FLAGS=${jpeg_flags}
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON
        -DENABLE_SHARED=OFF
        -DENABLE_STATIC=ON
        -DWITH_SIMD=OFF
        -DWITH_TURBOJPEG=OFF
    # The library alone: the command-line tools would only cost build time.
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
    INSTALL_COMMAND ${CMAKE_COMMAND} -E make_directory <INSTALL_DIR>/lib <INSTALL_DIR>/include
    COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libjpeg.a <INSTALL_DIR>/lib/
    COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/jpeglib.h <SOURCE_DIR>/jerror.h
            <SOURCE_DIR>/jmorecfg.h <BINARY_DIR>/jconfig.h <INSTALL_DIR>/include/
    BUILD_BYPRODUCTS ${jpeg_library}
    EXCLUDE_FROM_ALL ON)

# Imported include folders must exist when CMake generates the build; the install fills it.
file(MAKE_DIRECTORY ${jpeg_prefix}/include)
add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
set_target_properties(JPEG::JPEG PROPERTIES IMPORTED_LOCATION ${jpeg_library}
                                            INTERFACE_INCLUDE_DIRECTORIES ${jpeg_prefix}/include)
add_dependencies(JPEG::JPEG jpeg_instrumented)
message(STATUS "Fuzz targets use libjpeg-turbo built instrumented from ${SETUP_FUZZ_JPEG_SOURCE}")
