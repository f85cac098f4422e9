# Runs the layering check on cmake/checks/core-only twice: with offenders the
# configure must fail naming each of them (and no clean library); without
# them it must pass. cmake -DFIXTURE=<dir> -DWORK=<dir> -P run-core-only.cmake
function(configure_fixture dir result output)
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${dir} ${ARGN}
    RESULT_VARIABLE _r OUTPUT_VARIABLE _o ERROR_VARIABLE _e)
  set(${result} ${_r} PARENT_SCOPE)
  set(${output} "${_o}${_e}" PARENT_SCOPE)
endfunction()

configure_fixture(${WORK}/bad _r _out)
if(_r EQUAL 0)
  message(FATAL_ERROR "the configure with offenders passed:\n${_out}")
endif()
foreach(_expect
    "orv_bad_regras must link Qt Core only, but links orv_bad_regras -> orv_ui -> Qt6::Widgets"
    "orv_private_regras must link Qt Core only, but links orv_private_regras -> orv_windows -> orv_ui -> Qt6::Widgets"
    "orv_platform_db must link Qt Core only, but links orv_platform_db -> Qt6::Gui"
    "orv_clean_regras must link Qt Core only, but links orv_clean_regras -> orv_platform_db -> Qt6::Gui")
  string(FIND "${_out}" "${_expect}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "expected \"${_expect}\" in:\n${_out}")
  endif()
endforeach()
if(_out MATCHES "orv_windows must")
  message(FATAL_ERROR "a window library was reported:\n${_out}")
endif()

configure_fixture(${WORK}/clean _r _out -DONLY_CLEAN=ON)
if(NOT _r EQUAL 0)
  message(FATAL_ERROR "the configure without offenders failed:\n${_out}")
endif()
