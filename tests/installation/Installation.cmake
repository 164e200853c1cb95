# The install tree, checked as a desktop and the installed program would use it:
#   cmake -DARBRE=build -DSOURCES=. -DPREFIXE=scratch -P Installation.cmake
# installs the build into a scratch prefix, then checks the layout (programs in bin/ only, the data
# folder in share/grafsim/data), the desktop entry (desktop-file-validate), the MIME types (well
# formed for xmllint, and compiled by update-mime-database into globs for .gct and .g7), the icon
# in every size, and that the installed runner finds its data from bin/ (no message on stderr).
foreach(v ARBRE SOURCES PREFIXE)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not given")
  endif()
endforeach()

# exiger("CONDITION" MESSAGE...): fails with the message unless the if() condition holds.
macro(exiger condition)
  cmake_language(EVAL CODE "if(NOT (${condition}))\n message(FATAL_ERROR [==[${ARGN}]==])\nendif()")
endmacro()

function(lancer)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${code}):\n${sortie}${erreurs}")
  endif()
  set(sortie "${sortie}" PARENT_SCOPE)
  set(erreurs "${erreurs}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PREFIXE})
lancer(${CMAKE_COMMAND} --install ${ARBRE} --prefix ${PREFIXE})

# Only folders at the top of the prefix: a program installed to "." would land there.
file(GLOB racine LIST_DIRECTORIES false ${PREFIXE}/*)
exiger("racine STREQUAL \"\"" "files at the top of the install prefix: ${racine}")
foreach(f bin/grafsim bin/grafsim-run share/grafsim/data/langage.bls share/grafsim/data/ereur.bls
          share/grafsim/data/element.bls share/grafsim/data/1.lna share/grafsim/data/help.pdf
          share/grafsim/data/guide/guide.md share/grafsim/data/grafsim.png
          share/applications/grafsim.desktop
          share/mime/packages/grafsim.xml share/icons/hicolor/scalable/apps/grafsim.svg)
  exiger("EXISTS ${PREFIXE}/${f}" "${f} is not installed")
endforeach()
file(GLOB images RELATIVE ${SOURCES}/docs/guide/images ${SOURCES}/docs/guide/images/*.png)
foreach(i ${images})
  exiger("EXISTS ${PREFIXE}/share/grafsim/data/guide/images/${i}" "picture ${i} of the guide is not installed")
endforeach()

# The examples, each with its circuit, chart, exercise and statements.
file(GLOB exemples RELATIVE ${SOURCES}/data/exemples LIST_DIRECTORIES true ${SOURCES}/data/exemples/*)
foreach(e ${exemples})
  if(IS_DIRECTORY ${SOURCES}/data/exemples/${e})
    foreach(f ${e}.gct ${e}.g7 ${e}.txt enonce.fr.txt enonce.en.txt enonce.es.txt)
      exiger("EXISTS ${PREFIXE}/share/grafsim/examples/${e}/${f}" "example file ${e}/${f} is not installed")
    endforeach()
  endif()
endforeach()

lancer(desktop-file-validate ${PREFIXE}/share/applications/grafsim.desktop)
exiger("\"${sortie}${erreurs}\" STREQUAL \"\"" "desktop-file-validate: ${sortie}${erreurs}")
file(STRINGS ${PREFIXE}/share/applications/grafsim.desktop entree)
foreach(ligne "Exec=grafsim %F" "Icon=grafsim"
        "MimeType=application/x-grafsim-circuit;application/x-grafsim-grafcet;")
  list(FIND entree "${ligne}" i)
  exiger("i GREATER -1" "the desktop entry has no line ${ligne}")
endforeach()

lancer(xmllint --noout ${PREFIXE}/share/mime/packages/grafsim.xml)
lancer(update-mime-database ${PREFIXE}/share/mime)
file(STRINGS ${PREFIXE}/share/mime/globs2 globs)
foreach(g "application/x-grafsim-circuit:*.gct" "application/x-grafsim-grafcet:*.g7")
  set(trouve OFF)
  foreach(ligne ${globs})
    string(FIND "${ligne}" "${g}" p)
    if(p GREATER -1)
      set(trouve ON)
    endif()
  endforeach()
  exiger(trouve "update-mime-database gave no glob ${g}")
endforeach()

# Each size with its width and height as a PNG holds them (big-endian words at bytes 16 and 20).
foreach(t 16:00000010 24:00000018 32:00000020 48:00000030 64:00000040 128:00000080 256:00000100)
  string(REPLACE ":" ";" t "${t}")
  list(GET t 0 pixels)
  list(GET t 1 hex)
  set(png ${PREFIXE}/share/icons/hicolor/${pixels}x${pixels}/apps/grafsim.png)
  exiger("EXISTS ${png}" "the ${pixels} pixel icon is not installed")
  file(READ ${png} entete LIMIT 24 HEX)
  string(SUBSTRING "${entete}" 32 16 taille)
  exiger("taille STREQUAL ${hex}${hex}" "the ${pixels} pixel icon is not ${pixels} pixels square")
endforeach()

# The installed runner reads its tables from ../share/grafsim/data: a missing table would be
# reported on stderr ("Message: ...").
set(ENV{QT_QPA_PLATFORM} offscreen)
lancer(${PREFIXE}/bin/grafsim-run --ticks 5 ${SOURCES}/tests/fixtures/execution/et.gct
       ${SOURCES}/tests/fixtures/execution/et.g7)
string(FIND "${erreurs}" "Message:" m)
exiger("m EQUAL -1" "the installed runner did not find its data: ${erreurs}")
string(FIND "${sortie}" "component 1 " c)
exiger("c GREATER -1" "the installed runner printed no final state: ${sortie}")
file(REMOVE_RECURSE ${PREFIXE})
