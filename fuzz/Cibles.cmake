# The fuzz targets, one per file format the program reads: fuzz/<name>.cpp with its seed corpus
# fuzz/corpus/<name>/. Checked at every configuration, fuzzing or not, so that a target without
# its corpus, a corpus without its target or a target left off this list stops the build instead
# of being silently skipped.
set(GRAFSIM_CIBLES_FUZZ bloc bls chronogramme createur exercice g7 gct lna modbus reglages
    CACHE INTERNAL "the fuzz targets")
set(GRAFSIM_SOURCES_FUZZ_COMMUNES Commun.cpp SurfacesQt.cpp CACHE INTERNAL "")

function(grafsim_verifier_cibles_fuzz)
  set(dossier ${PROJECT_SOURCE_DIR}/fuzz)
  foreach(cible ${GRAFSIM_CIBLES_FUZZ})
    if(NOT EXISTS ${dossier}/${cible}.cpp)
      message(FATAL_ERROR "fuzz target ${cible} has no fuzz/${cible}.cpp")
    endif()
    if(NOT IS_DIRECTORY ${dossier}/corpus/${cible})
      message(FATAL_ERROR "fuzz target ${cible} has no seed corpus fuzz/corpus/${cible}/")
    endif()
  endforeach()
  file(GLOB sources RELATIVE ${dossier} CONFIGURE_DEPENDS ${dossier}/*.cpp)
  file(GLOB corpus RELATIVE ${dossier}/corpus CONFIGURE_DEPENDS ${dossier}/corpus/*)
  foreach(source ${sources})
    get_filename_component(nom ${source} NAME_WE)
    if(NOT source IN_LIST GRAFSIM_SOURCES_FUZZ_COMMUNES AND NOT nom IN_LIST GRAFSIM_CIBLES_FUZZ)
      message(FATAL_ERROR "fuzz/${source} is not listed in GRAFSIM_CIBLES_FUZZ (fuzz/Cibles.cmake)")
    endif()
  endforeach()
  foreach(nom ${corpus})
    if(NOT nom IN_LIST GRAFSIM_CIBLES_FUZZ)
      message(FATAL_ERROR "fuzz/corpus/${nom} belongs to no target of GRAFSIM_CIBLES_FUZZ")
    endif()
  endforeach()
endfunction()
grafsim_verifier_cibles_fuzz()
