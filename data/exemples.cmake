# The examples a teacher starts from: for each, a circuit, a chart, an exercise and a statement
# in the three languages, copied beside the data folder (build/bin/examples/, as the program
# looks for them) and installed at share/grafsim/examples. Their circuits and charts are written
# by data/exemples/fabriquer.py, byte by byte from the file layouts, and committed.
set(GRAFSIM_EXEMPLES ${GRAFSIM_SORTIE}/examples CACHE INTERNAL "")
set(GRAFSIM_NOMS_EXEMPLES 1-verin 2-sequence 3-presse 4-tapis 5-feux 6-parallele CACHE INTERNAL "")
# Each folder's files are named after it (1-verin.gct, 1-verin.g7, 1-verin.txt), so that the
# windows' titles name the example; the statements are enonce.fr.txt, enonce.en.txt, enonce.es.txt.
set(exemples_fichiers enonce.fr.txt enonce.en.txt enonce.es.txt)
set(exemples_copies)
foreach(e ${GRAFSIM_NOMS_EXEMPLES})
  set(sources)
  set(copies)
  foreach(f ${e}.gct ${e}.g7 ${e}.txt ${exemples_fichiers})
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/exemples/${e}/${f})
    list(APPEND copies ${GRAFSIM_EXEMPLES}/${e}/${f})
  endforeach()
  add_custom_command(
    OUTPUT ${copies}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GRAFSIM_EXEMPLES}/${e}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sources} ${GRAFSIM_EXEMPLES}/${e}
    DEPENDS ${sources}
    COMMENT "Exemple ${e}"
    VERBATIM)
  list(APPEND exemples_copies ${copies})
endforeach()
add_custom_target(exemples DEPENDS ${exemples_copies})
add_dependencies(donnees exemples)
install(DIRECTORY ${GRAFSIM_EXEMPLES}/ DESTINATION share/grafsim/examples)
