# grafsim_logique(nom DEPENDANCES ...): the plain C++ library of one subsystem folder: every .cpp
# of the folder except the window classes (T*.cpp). It never sees Qt, so a Qt include fails to build.
function(grafsim_logique nom)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/T[A-Za-z0-9_]*\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${nom} STATIC ${sources})
  target_include_directories(${nom} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${nom} PUBLIC ${ARGN})
endfunction()

# The window classes (T*.cpp) of a folder join the Qt library of the windows.
function(grafsim_fenetres)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/T*.cpp)
  if(sources AND TARGET grafsim_fenetres)
    target_sources(grafsim_fenetres PRIVATE ${sources})
  endif()
endfunction()
