# Runs the layering checks on cmake/checks/core-only five times: with
# offenders the configure must fail naming each of them (and no clean
# library), likewise with offenders of the folder order only, with an
# include up the order alone and with two folders that include each other;
# without them it must pass. cmake -DFIXTURE=<dir> -DWORK=<dir> -P run-core-only.cmake
function(configure_fixture dir result output)
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${dir} ${ARGN}
    RESULT_VARIABLE _r OUTPUT_VARIABLE _o ERROR_VARIABLE _e)
  set(${result} ${_r} PARENT_SCOPE)
  set(${output} "${_o}${_e}" PARENT_SCOPE)
endfunction()

# Configures the fixture with `options`: it must fail, name every EXPECT text
# and match no NOT regex.
function(expect_failure dir options)
  cmake_parse_arguments(A "" "NOT" "EXPECT" ${ARGN})
  configure_fixture(${dir} _r _out ${options})
  if(_r EQUAL 0)
    message(FATAL_ERROR "the configure with offenders (${options}) passed:\n${_out}")
  endif()
  foreach(_expect IN LISTS A_EXPECT)
    string(FIND "${_out}" "${_expect}" _at)
    if(_at EQUAL -1)
      message(FATAL_ERROR "expected \"${_expect}\" in:\n${_out}")
    endif()
  endforeach()
  if(_out MATCHES "${A_NOT}")
    message(FATAL_ERROR "a library that keeps to the rule was reported:\n${_out}")
  endif()
endfunction()

expect_failure(${WORK}/bad "" NOT "orv_windows must" EXPECT
  "orv_bad_regras must link Qt Core only, but links orv_bad_regras -> orv_ui -> Qt6::Widgets"
  "orv_private_regras must link Qt Core only, but links orv_private_regras -> orv_windows -> orv_ui -> Qt6::Widgets"
  "orv_platform_db must link Qt Core only, but links orv_platform_db -> Qt6::Gui"
  "orv_clean_regras must link Qt Core only, but links orv_clean_regras -> orv_platform_db -> Qt6::Gui")
expect_failure(${WORK}/order -DORDER_OFFENDERS=ON NOT "orv_windows \\(level" EXPECT
  "orv_db_base (level 0) links orv_clean_regras (level 1)"
  "orv_ui (level 1) links orv_clean_regras (level 1)"
  "orv_unplaced stands on no level of the folder order")

expect_failure(${WORK}/include -DONLY_CLEAN=ON\;-DINCLUDE_OFFENDERS=ON NOT "regra.h of" EXPECT
  "orv_clean_regras (level 1) includes janelas/janela.h of orv_windows (level 2) in regras/sobe.h")

expect_failure(${WORK}/pair -DONLY_CLEAN=ON\;-DPAIR_OFFENDERS=ON NOT "includes .* of orv_" EXPECT
  "the folders janelas and regras include each other: janelas/janela.h includes regras/regra.h; regras/usa_base.h includes janelas/regras/base.h")

configure_fixture(${WORK}/clean _r _out -DONLY_CLEAN=ON)
if(NOT _r EQUAL 0)
  message(FATAL_ERROR "the configure without offenders failed:\n${_out}")
endif()
