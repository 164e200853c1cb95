# The language tables langage.bls, ereur.bls and element.bls, compiled from their UTF-8 sources
# (langage.txt, ereur.txt, element.txt) by tools/tables.
set(grafsim_tables)
foreach(t langage ereur element)
  add_custom_command(OUTPUT ${GRAFSIM_DONNEES}/${t}.bls
    COMMAND grafsim-tables compile ${CMAKE_CURRENT_SOURCE_DIR}/${t}.txt ${GRAFSIM_DONNEES}/${t}.bls
    DEPENDS grafsim-tables ${CMAKE_CURRENT_SOURCE_DIR}/${t}.txt
    COMMENT "Language table ${t}.bls"
    VERBATIM)
  list(APPEND grafsim_tables ${GRAFSIM_DONNEES}/${t}.bls)
endforeach()
add_custom_target(tables DEPENDS ${grafsim_tables})
add_dependencies(donnees tables)

# The texts of grafsim-creator, a table of the same format.
add_custom_command(OUTPUT ${GRAFSIM_DONNEES}/createur.bls
  COMMAND grafsim-tables compile ${CMAKE_CURRENT_SOURCE_DIR}/createur.txt ${GRAFSIM_DONNEES}/createur.bls
  DEPENDS grafsim-tables ${CMAKE_CURRENT_SOURCE_DIR}/createur.txt
  COMMENT "Language table createur.bls"
  VERBATIM)
add_custom_target(tables_createur DEPENDS ${GRAFSIM_DONNEES}/createur.bls)
add_dependencies(donnees tables_createur)
