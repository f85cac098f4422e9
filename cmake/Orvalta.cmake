# Helpers shared by every folder.
#
#   orvalta_library(<target> [SHARED] [WIDGETS] SOURCES ... [LIBS ...])
#       A library of the program. Libraries that link Qt Widgets say WIDGETS;
#       the data layer and the business rules link Qt Core only.
#       Windows register themselves in the form registry from static
#       initialisers, so the program links every static library whole.
#
#   orvalta_test(<target> [ALL_FORMS] SOURCES ... [LIBS ...])
#       A GoogleTest executable registered with CTest, run headless.
#       ALL_FORMS links every library of the program whole, so that the
#       form registry knows every window (menu dispatch tests).

function(orvalta_library name)
  cmake_parse_arguments(A "SHARED;WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
    set_property(GLOBAL APPEND PROPERTY ORVALTA_PROGRAM_LIBS ${name})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_LIBS})
  if(A_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    target_precompile_headers(${name} PRIVATE <QtWidgets> <QtCore> <vector> <string> <memory>)
  else()
    target_precompile_headers(${name} PRIVATE <QtCore> <vector> <string> <memory>)
  endif()
endfunction()

# Links every static library of the program into `target` whole: their object
# files are added to the target directly (so every static initialiser is
# kept), and the libraries themselves for their usage requirements.
function(orvalta_link_whole target)
  get_property(_libs GLOBAL PROPERTY ORVALTA_PROGRAM_LIBS)
  foreach(_l IN LISTS _libs)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${_l}>)
  endforeach()
  target_link_libraries(${target} PRIVATE ${_libs})
endfunction()

function(orvalta_test name)
  cmake_parse_arguments(A "ALL_FORMS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE orv_testsupport ${A_LIBS} GTest::gtest GTest::gmock)
  if(A_ALL_FORMS)
    orvalta_link_whole(${name})
  endif()
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QtWidgets> <QtCore>)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVALTA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()
