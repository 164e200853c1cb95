# The layers of src/, from the bottom up. A folder's libraries link only libraries of the folders
# before it, and its files include only headers of their own folder or of folders before it; the
# test "couches" (cmake/Couches.cmake) reads every include and fails on one that runs upwards.
set(GRAFSIM_COUCHES platform textes circuit render simulation grafcet execution bus exercice
    exportplc fenetregrafcet form1 app createur CACHE INTERNAL "the layers of src/, bottom first")

# The layer of the folder a CMakeLists.txt of src/ lies in.
function(grafsim_couche_de dossier sortie)
  get_filename_component(nom ${dossier} NAME)
  list(FIND GRAFSIM_COUCHES ${nom} rang)
  if(rang LESS 0)
    message(FATAL_ERROR "src/${nom} is not in GRAFSIM_COUCHES (cmake/Grafsim.cmake)")
  endif()
  set(${sortie} ${rang} PARENT_SCOPE)
endfunction()

# Refuses a link to a library of this folder's layer or above it.
function(grafsim_verifier_liens nom)
  grafsim_couche_de(${CMAKE_CURRENT_SOURCE_DIR} ici)
  foreach(dep ${ARGN})
    if(dep MATCHES "^grafsim_([a-z0-9]+)(_qt)?$")
      list(FIND GRAFSIM_COUCHES ${CMAKE_MATCH_1} rang)
      if(rang GREATER_EQUAL ici AND NOT "${CMAKE_MATCH_1}" STREQUAL "${nom}")
        message(FATAL_ERROR "${nom} links ${dep}, which is not below it")
      endif()
    endif()
  endforeach()
endfunction()

# grafsim_logique(dossier SOURCES a.cpp ... DEPENDANCES lib ...): the plain C++ library
# grafsim_<dossier> of one layer. It never sees Qt, so a Qt include fails to build.
function(grafsim_logique dossier)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPENDANCES")
  grafsim_verifier_liens(${dossier} ${ARG_DEPENDANCES})
  add_library(grafsim_${dossier} STATIC ${ARG_SOURCES})
  target_include_directories(grafsim_${dossier} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(grafsim_${dossier} PUBLIC ${ARG_DEPENDANCES})
endfunction()

# grafsim_fenetres(dossier SOURCES T....cpp ... DEPENDANCES lib ...): the window classes of one
# layer, grafsim_<dossier>_qt, the only libraries besides the platform's Qt part that see Qt.
function(grafsim_fenetres dossier)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPENDANCES")
  if(NOT GRAFSIM_FENETRES)
    return()
  endif()
  grafsim_verifier_liens(${dossier} ${ARG_DEPENDANCES})
  add_library(grafsim_${dossier}_qt STATIC ${ARG_SOURCES})
  set_target_properties(grafsim_${dossier}_qt PROPERTIES AUTOMOC ON)
  target_include_directories(grafsim_${dossier}_qt PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(grafsim_${dossier}_qt PUBLIC ${ARG_DEPENDANCES} grafsim_platform_qt
                        Qt6::Widgets)
endfunction()
