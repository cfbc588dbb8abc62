# The texts are written in English; these are the languages they are translated into. A
# catalogue's translations are translations/CATALOGUE_LANGUAGE.ts, kept by lupdate
# (`make lupdate`) and compiled by lrelease into the target's resources, under /i18n/, where
# TApplication::InstallTranslation finds them.
set(SETUP_TRANSLATION_LANGUAGES de)

# setup_add_translations(TARGET CATALOGUE SOURCE...): the catalogue of the texts in the sources
# (C++ and Qt Designer layouts), compiled into TARGET. The sources are also listed in
# build/translations/CATALOGUE.lst for the test that keeps the catalogues complete.
function(setup_add_translations target catalogue)
    set(ts_files)
    foreach(language ${SETUP_TRANSLATION_LANGUAGES})
        list(APPEND ts_files ${PROJECT_SOURCE_DIR}/translations/${catalogue}_${language}.ts)
    endforeach()
    set(sources)
    foreach(source ${ARGN})
        get_filename_component(source ${source} ABSOLUTE)
        list(APPEND sources ${source})
    endforeach()
    # No line numbers and no texts the sources have dropped: a catalogue changes only when a
    # text does.
    qt_add_translations(${target} TS_FILES ${ts_files} SOURCES ${sources}
                        RESOURCE_PREFIX /i18n
                        LUPDATE_OPTIONS -locations none -no-obsolete)
    list(JOIN sources "\n" listing)
    file(WRITE ${PROJECT_BINARY_DIR}/translations/${catalogue}.lst "${listing}\n")
endfunction()
