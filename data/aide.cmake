# The user guide, help.pdf, laid out from docs/guide by grafsim-aide. The tool runs headless, so a
# build without a display (CI) makes it too.
set(aide_guide ${PROJECT_SOURCE_DIR}/docs/guide/guide.md)
file(GLOB aide_images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/guide/images/*.png)
add_custom_command(
  OUTPUT ${GRAFSIM_DONNEES}/help.pdf
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:grafsim-aide> ${aide_guide} ${GRAFSIM_DONNEES}/help.pdf
  DEPENDS grafsim-aide ${aide_guide} ${aide_images}
  COMMENT "Guide de l'utilisateur: help.pdf"
  VERBATIM)
add_custom_target(aide DEPENDS ${GRAFSIM_DONNEES}/help.pdf)
add_dependencies(donnees aide)
