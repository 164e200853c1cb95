# The user guide, in the data folder twice: help.pdf, laid out from docs/guide by grafsim-aide
# for printing, and the Markdown itself with its pictures (guide/guide.md, guide/images/*.png),
# which the program's guide window shows. The tool runs headless, so a build without a display
# (CI) makes them too.
set(aide_guide ${PROJECT_SOURCE_DIR}/docs/guide/guide.md)
file(GLOB aide_images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/guide/images/*.png)
# In a sanitized build the leak checker stays off for this run, as for the tests: it is a build
# step, and the checker's own thread has been seen to crash at the tool's exit once the guide
# lays out many monospaced lines.
add_custom_command(
  OUTPUT ${GRAFSIM_DONNEES}/help.pdf
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:grafsim-aide> ${aide_guide} ${GRAFSIM_DONNEES}/help.pdf
  DEPENDS grafsim-aide ${aide_guide} ${aide_images}
  COMMENT "Guide de l'utilisateur: help.pdf"
  VERBATIM)

set(aide_copies ${GRAFSIM_DONNEES}/guide/guide.md)
foreach(image ${aide_images})
  get_filename_component(nom ${image} NAME)
  list(APPEND aide_copies ${GRAFSIM_DONNEES}/guide/images/${nom})
endforeach()
add_custom_command(
  OUTPUT ${aide_copies}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GRAFSIM_DONNEES}/guide/images
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${aide_guide} ${GRAFSIM_DONNEES}/guide/guide.md
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${aide_images} ${GRAFSIM_DONNEES}/guide/images
  DEPENDS ${aide_guide} ${aide_images}
  COMMENT "Guide de l'utilisateur: guide/guide.md"
  VERBATIM)
add_custom_target(aide DEPENDS ${GRAFSIM_DONNEES}/help.pdf ${aide_copies})
add_dependencies(donnees aide)
