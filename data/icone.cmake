# The program's icon at the sizes of the hicolor theme, rendered from data/grafsim.svg by
# grafsim-icone into ${GRAFSIM_ICONES}/SIZExSIZE/apps/grafsim.png (installed by cmake/Installation.cmake).
set(icones_png)
foreach(t ${GRAFSIM_TAILLES_ICONE})
  list(APPEND icones_png ${GRAFSIM_ICONES}/${t}x${t}/apps/grafsim.png)
endforeach()
add_custom_command(OUTPUT ${icones_png}
  COMMAND grafsim-icone ${CMAKE_CURRENT_SOURCE_DIR}/grafsim.svg ${GRAFSIM_ICONES}
          ${GRAFSIM_TAILLES_ICONE}
  DEPENDS grafsim-icone ${CMAKE_CURRENT_SOURCE_DIR}/grafsim.svg
  COMMENT "Icons of grafsim"
  VERBATIM)
add_custom_target(icones DEPENDS ${icones_png})
add_dependencies(donnees icones)
