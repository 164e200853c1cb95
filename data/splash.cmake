# The splash picture Vortelbrin.bmp, drawn by tools/splash.
add_custom_command(OUTPUT ${GRAFSIM_DONNEES}/Vortelbrin.bmp
  COMMAND grafsim-splash ${GRAFSIM_DONNEES}/Vortelbrin.bmp
  DEPENDS grafsim-splash
  COMMENT "Splash picture Vortelbrin.bmp"
  VERBATIM)
add_custom_target(image_degradi DEPENDS ${GRAFSIM_DONNEES}/Vortelbrin.bmp)
add_dependencies(donnees image_degradi)
