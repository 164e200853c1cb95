# The sample element library: data/elements.txt compiled into 1.lna by grafsim-elements.
set(GRAFSIM_ELEMENTS_LNA ${GRAFSIM_DONNEES}/1.lna)
add_custom_command(
  OUTPUT ${GRAFSIM_ELEMENTS_LNA}
  COMMAND grafsim-elements ${CMAKE_CURRENT_SOURCE_DIR}/elements.txt ${GRAFSIM_ELEMENTS_LNA}
  DEPENDS grafsim-elements ${CMAKE_CURRENT_SOURCE_DIR}/elements.txt
  COMMENT "Compiling the element library 1.lna"
  VERBATIM)
add_custom_target(elements DEPENDS ${GRAFSIM_ELEMENTS_LNA})
add_dependencies(donnees elements)
