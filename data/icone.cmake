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
# The windows' own icon (the task bar's), read from the data folder by the program.
add_custom_command(OUTPUT ${GRAFSIM_DONNEES}/grafsim.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GRAFSIM_ICONES}/128x128/apps/grafsim.png
          ${GRAFSIM_DONNEES}/grafsim.png
  DEPENDS ${GRAFSIM_ICONES}/128x128/apps/grafsim.png
  VERBATIM)
add_custom_target(icones DEPENDS ${icones_png} ${GRAFSIM_DONNEES}/grafsim.png)
add_dependencies(donnees icones)
