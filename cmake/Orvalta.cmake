# Helpers shared by every folder.
#
#   orvalta_library(<target> [SHARED] [WIDGETS] [NO_UNITY] [OUTSIDE_PROGRAM]
#                   SOURCES ... [LIBS ...])
#       A library of the program. Libraries that link Qt Widgets say WIDGETS;
#       the data layer and the business rules link Qt Core only (checked at
#       configure time, see OrvaltaChecks.cmake). A WIDGETS library compiles
#       with ORVALTA_JANELAS: it cannot include the data layer's write face
#       (platform/db/escrita.h), so none of its sources writes.
#       Windows register themselves in the form registry from static
#       initialisers, so the program links every static library whole.
#       NO_UNITY compiles each source alone (prefer fixing the clash).
#       OUTSIDE_PROGRAM: a static library that the program does not link
#       (the label library's own rules, linked into Rotulix only).
#
#   orvalta_test(<target> [ALL_FORMS] [NO_UNITY] SOURCES ... [LIBS ...])
#       A GoogleTest executable registered with CTest, run headless.
#       ALL_FORMS links every library of the program whole, so that the
#       form registry knows every window (menu dispatch tests).
#
# How the build is kept cheap (docs/build.md says more):
#   - one precompiled header per kind (Qt Core, Qt Widgets, tests), built
#     once in a small host target and reused by every static library and
#     test of that kind;
#   - unity builds: the sources of a target are compiled in batches of
#     ORVALTA_UNITY_BATCH files (in the Test build type, the changed sources
#     and a slice of the others alone: ORVALTA_ALONE_SLICES);
#   - a target's moc and uic do not wait for the libraries it links;
#   - mold (or lld) as the linker when the machine has it;
#   - the `Test` build type (scripts/test): no optimisation, no debug
#     information, a warning fails the compile. The program's build
#     (scripts/build, scripts/demo) and the benchmarks use an optimised build
#     type.

include_guard(GLOBAL)
include(CheckLinkerFlag)
include(${CMAKE_CURRENT_LIST_DIR}/OrvaltaChecks.cmake)

# --- build type for the tests ----------------------------------------------
# -O0 -g0: the tests need neither optimisation nor a debugger's view, and both
# cost most of a compile. assert() stays on (no NDEBUG).
set(CMAKE_CXX_FLAGS_TEST "-O0 -g0" CACHE STRING "C++ flags of the Test build type")
set(CMAKE_C_FLAGS_TEST "-O0 -g0" CACHE STRING "C flags of the Test build type")
foreach(_k EXE SHARED MODULE STATIC)
  set(CMAKE_${_k}_LINKER_FLAGS_TEST "" CACHE STRING "Linker flags of the Test build type")
endforeach()
mark_as_advanced(CMAKE_CXX_FLAGS_TEST CMAKE_C_FLAGS_TEST CMAKE_EXE_LINKER_FLAGS_TEST
  CMAKE_SHARED_LINKER_FLAGS_TEST CMAKE_MODULE_LINKER_FLAGS_TEST CMAKE_STATIC_LINKER_FLAGS_TEST)
# A compiler warning is a fault: in the Test build type (scripts/test, which
# CI runs) it fails the compile. Set here rather than in the cached flags, so
# that a build folder configured before keeps up.
option(ORVALTA_WERROR "Compiler warnings fail the Test build type" ON)
if(ORVALTA_WERROR)
  add_compile_options($<$<CONFIG:Test>:-Werror>)
endif()
# Every build warns of what -Wall -Wextra find (an unused variable, a switch
# over an enum that forgets a case); the Test build fails on them. Command and
# column tables name only the members they set, the rest keep their defaults.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
# The program's optimised build keeps line tables and function names for
# backtraces (-g1) but not the full debug information of -g, which costs about
# a quarter of each compile. Pass -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=... to
# choose otherwise.
foreach(_lang C CXX)
  if(CMAKE_${_lang}_FLAGS_RELWITHDEBINFO STREQUAL "-O2 -g -DNDEBUG")
    set(CMAKE_${_lang}_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING
      "Flags of the RelWithDebInfo build type" FORCE)
  endif()
endforeach()
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Debug, Release, RelWithDebInfo or Test" FORCE)
endif()

# --- unity builds -------------------------------------------------------------
option(ORVALTA_UNITY "Compile the sources of each target in batches" ON)
set(ORVALTA_UNITY_BATCH 12 CACHE STRING "Sources per unity batch")
set(CMAKE_UNITY_BUILD ${ORVALTA_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ORVALTA_UNITY_BATCH})
# A unity batch includes its sources by their absolute paths, so the compiler
# names each source (std::source_location: the place a refusal of the owners'
# guard names) by the checkout's own folder, while ccache, which makes the
# paths it hashes relative to the checkout, serves a batch compiled in
# another checkout with that checkout's folder in it: a refusal then named
# a place outside the tree. Mapped as the cache names a single source,
# from the build folder ("../src/..."), a batch names its sources the same in
# every checkout, whatever the cache serves.
if(ORVALTA_UNITY)
  file(RELATIVE_PATH _orv_raiz_da_construcao ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  string(REGEX REPLACE "/+$" "" _orv_raiz_da_construcao "${_orv_raiz_da_construcao}")
  if(_orv_raiz_da_construcao)
    set(_orv_raiz_da_construcao "${_orv_raiz_da_construcao}/")
  endif()
  add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=${_orv_raiz_da_construcao})
endif()

# --- sources compiled alone in the test build ----------------------------------
# Every source must compile on its own, behind the precompiled header of its
# kind: a source that uses a header it does not include builds in a unity batch
# only because an earlier file of the batch brought it. With the batches off
# every source is checked, at twice the CPU of the batches; so the Test build
# type with the batches on (what scripts/test makes) compiles alone, out of the
# batches, only
#   - the sources that differ from main (committed or not, new ones too; on
#     main itself, those its last commit changed), and those that include a
#     header that differs, directly or through other headers of the tree;
#   - one slice in ORVALTA_ALONE_SLICES of all the others, chosen by the
#     number of commits behind HEAD: any ORVALTA_ALONE_SLICES commits in a row
#     check every source once.
# The choice is made at configure time; ORVALTA_ALONE_SLICES=1 compiles every
# source alone (as -DORVALTA_UNITY=OFF does) and 0 none.
set(ORVALTA_ALONE_SLICES 8 CACHE STRING "Test build with unity batches: one slice in so many of the sources compiles alone")
set(_orv_sozinhas "")
function(_orvalta_git out)
  execute_process(COMMAND git ${ARGN} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE _o ERROR_QUIET RESULT_VARIABLE _r OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(_r EQUAL 0)
    set(${out} "${_o}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()
# The branch's changed files (relative to the root), as a list.
function(_orvalta_alteradas out)
  set(_base "")
  foreach(_ref main origin/main)
    if(NOT _base)
      _orvalta_git(_base merge-base HEAD ${_ref})
    endif()
  endforeach()
  _orvalta_git(_head rev-parse HEAD)
  if(NOT _base OR _base STREQUAL _head)
    _orvalta_git(_base rev-parse --verify -q HEAD~1)
  endif()
  set(_lista "")
  if(_base)
    _orvalta_git(_dif diff --name-only ${_base} --)
    _orvalta_git(_novas ls-files --others --exclude-standard -- src tests bench)
    string(REPLACE "\n" ";" _lista "${_dif}\n${_novas}")
  endif()
  set(${out} "${_lista}" PARENT_SCOPE)
endfunction()
# The names under which `f` (relative to the root) includes the tree's
# headers: "group/file.h" read from src/, tests/ or bench/, and the same
# include read beside `f`.
function(_orvalta_inclusoes out f)
  get_filename_component(_pasta ${f} DIRECTORY)
  string(REGEX REPLACE "^(src|tests|bench)/?" "" _pasta "${_pasta}")
  file(STRINGS ${CMAKE_SOURCE_DIR}/${f} _incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(_r "")
  foreach(_i IN LISTS _incs)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" _i "${_i}")
    list(APPEND _r "${_i}")
    if(_pasta)
      list(APPEND _r "${_pasta}/${_i}")
    endif()
  endforeach()
  set(${out} "${_r}" PARENT_SCOPE)
endfunction()
# The tree's headers (named as they are included) that `changed` lists or
# that include one of them, directly or through other headers.
function(_orvalta_cabecalhos_atingidos out changed)
  file(GLOB_RECURSE _hs RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/bench/*.h)
  set(_atingidos ${changed})
  set(_resto "")
  foreach(_h IN LISTS _hs)
    string(REGEX REPLACE "^(src|tests|bench)/" "" _nome "${_h}")
    if(NOT _nome IN_LIST _atingidos)
      list(APPEND _resto "${_h}")
      _orvalta_inclusoes(_inc_${_nome} ${_h})
    endif()
  endforeach()
  set(_mais ON)
  while(_mais)
    set(_mais OFF)
    set(_ainda "")
    foreach(_h IN LISTS _resto)
      string(REGEX REPLACE "^(src|tests|bench)/" "" _nome "${_h}")
      set(_este OFF)
      foreach(_i IN LISTS _inc_${_nome})
        if(_i IN_LIST _atingidos)
          set(_este ON)
          break()
        endif()
      endforeach()
      if(_este)
        list(APPEND _atingidos "${_nome}")
        set(_mais ON)
      else()
        list(APPEND _ainda "${_h}")
      endif()
    endforeach()
    set(_resto "${_ainda}")
  endwhile()
  set(${out} "${_atingidos}" PARENT_SCOPE)
endfunction()
function(_orvalta_escolhe_sozinhas)
  file(GLOB_RECURSE _todas RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  list(SORT _todas)
  _orvalta_git(_n rev-list --count HEAD)
  if(NOT _n)
    set(_n 0)
  endif()
  math(EXPR _fatia "${_n} % ${ORVALTA_ALONE_SLICES}")
  _orvalta_alteradas(_alteradas)
  set(_cabecalhos "")
  foreach(_f IN LISTS _alteradas)
    if(_f MATCHES "^(src|tests|bench)/(.*\\.h)$")
      list(APPEND _cabecalhos "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(_cabecalhos)
    _orvalta_cabecalhos_atingidos(_cabecalhos "${_cabecalhos}")
  endif()
  set(_escolhidas "")
  set(_por_mudanca 0)
  foreach(_f IN LISTS _todas)
    set(_mudou OFF)
    if(_f IN_LIST _alteradas)
      set(_mudou ON)
    elseif(_cabecalhos)
      _orvalta_inclusoes(_incs ${_f})
      foreach(_i IN LISTS _incs)
        if(_i IN_LIST _cabecalhos)
          set(_mudou ON)
          break()
        endif()
      endforeach()
    endif()
    string(MD5 _h "${_f}")
    string(SUBSTRING "${_h}" 0 6 _h)
    math(EXPR _h "0x${_h} % ${ORVALTA_ALONE_SLICES}")
    if(_mudou)
      math(EXPR _por_mudanca "${_por_mudanca} + 1")
      list(APPEND _escolhidas ${CMAKE_SOURCE_DIR}/${_f})
    elseif(_h EQUAL _fatia)
      list(APPEND _escolhidas ${CMAKE_SOURCE_DIR}/${_f})
    endif()
  endforeach()
  list(LENGTH _escolhidas _total)
  list(LENGTH _todas _de)
  message(STATUS "Compiled alone, out of the unity batches: ${_total} of ${_de} sources "
    "(${_por_mudanca} changed or including a changed header, and slice ${_fatia} of ${ORVALTA_ALONE_SLICES})")
  set(_orv_sozinhas "${_escolhidas}" PARENT_SCOPE)
endfunction()
if(ORVALTA_UNITY AND CMAKE_BUILD_TYPE STREQUAL "Test" AND ORVALTA_ALONE_SLICES GREATER 0)
  _orvalta_escolhe_sozinhas()
endif()
# Takes the chosen sources out of the unity batches of every target under
# `dir`; the root CMakeLists.txt calls it last, on itself.
function(orvalta_apply_sources_alone dir)
  if(NOT _orv_sozinhas)
    return()
  endif()
  get_property(_alvos DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _alvos)
    get_target_property(_tipo ${_t} TYPE)
    if(_tipo STREQUAL "INTERFACE_LIBRARY" OR _tipo STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_fontes ${_t} SOURCES)
    get_target_property(_origem ${_t} SOURCE_DIR)
    foreach(_f IN LISTS _fontes)
      get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${_origem})
      if(_abs IN_LIST _orv_sozinhas)
        set_source_files_properties(${_abs} TARGET_DIRECTORY ${_t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
  get_property(_sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _sub)
    orvalta_apply_sources_alone(${_d})
  endforeach()
endfunction()

# --- linker --------------------------------------------------------------------
set(ORVALTA_LINKER auto CACHE STRING "Linker: auto (mold, else lld, else the default), mold, lld or default")
set_property(CACHE ORVALTA_LINKER PROPERTY STRINGS auto mold lld default)
if(NOT DEFINED ORVALTA_LINKER_USED OR NOT ORVALTA_LINKER_CHOSEN STREQUAL ORVALTA_LINKER)
  set(_orv_ld "")
  if(ORVALTA_LINKER STREQUAL "auto")
    set(_orv_try mold lld)
  elseif(ORVALTA_LINKER STREQUAL "default")
    set(_orv_try "")
  else()
    set(_orv_try ${ORVALTA_LINKER})
  endif()
  foreach(_l IN LISTS _orv_try)
    check_linker_flag(CXX "-fuse-ld=${_l}" ORVALTA_HAS_LD_${_l})
    if(ORVALTA_HAS_LD_${_l})
      set(_orv_ld ${_l})
      break()
    endif()
  endforeach()
  if(NOT ORVALTA_LINKER MATCHES "^(auto|default)$" AND NOT _orv_ld)
    message(FATAL_ERROR "ORVALTA_LINKER=${ORVALTA_LINKER}: the compiler cannot link with it")
  endif()
  set(ORVALTA_LINKER_USED "${_orv_ld}" CACHE INTERNAL "")
  set(ORVALTA_LINKER_CHOSEN "${ORVALTA_LINKER}" CACHE INTERNAL "")
endif()
if(ORVALTA_LINKER_USED)
  add_link_options(-fuse-ld=${ORVALTA_LINKER_USED})
  message(STATUS "Linking with ${ORVALTA_LINKER_USED}")
else()
  message(STATUS "Linking with the compiler's default linker")
endif()

# --- shared precompiled headers --------------------------------------------------
# GCC only uses a precompiled header compiled with the same code-generation
# options, so each host is built like its users: the library hosts as static
# libraries (-fPIC), the test host as an executable (-fPIE), each linking the
# same Qt modules (their QT_*_LIB definitions). The build type is the same for
# all. A mismatch is not an error but shows as an "-Winvalid-pch" warning and a
# slow compile.
set(_orv_pch_dir ${CMAKE_BINARY_DIR}/orvalta-pch)
file(MAKE_DIRECTORY ${_orv_pch_dir})
file(CONFIGURE OUTPUT ${_orv_pch_dir}/host.cpp
  CONTENT "// Compiles the shared precompiled header; holds no code.\n")
file(CONFIGURE OUTPUT ${_orv_pch_dir}/host_main.cpp
  CONTENT "// Compiles the shared precompiled header of the tests.\nint main() { return 0; }\n")

# Every compile pays for the whole header, not only for what it uses: GCC
# instantiates, in each translation unit, every template that an inline
# function of the header refers to. So the rules' header holds only the Qt
# headers that nearly all of them include anyway and the standard headers
# the sources use most (cheap to load): the whole of <QtCore> cost more to
# load than most rules cost to compile, and hid from the compile a Qt header
# that a source forgot to include. The windows' and the tests' headers still
# hold the whole of <QtWidgets> (windows and tests reach controls that their
# headers only declare). No test uses GoogleMock: the tests' header leaves
# it out.
set(ORVALTA_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <exception> <functional>
  <limits> <map> <memory> <numeric> <optional> <stdexcept> <string> <string_view> <tuple> <unordered_map>
  <utility> <vector>)
set(ORVALTA_PCH_CORE <QString> <QStringList> <QList> <QVariant> <QDate> ${ORVALTA_PCH_STD})
set(ORVALTA_PCH_WIDGETS <QtWidgets> <vector> <string> <memory> <optional> <functional> <map>)
set(ORVALTA_PCH_TESTS <gtest/gtest.h> ${ORVALTA_PCH_WIDGETS})

add_library(orv_pch_core STATIC ${_orv_pch_dir}/host.cpp)
target_link_libraries(orv_pch_core PRIVATE Qt6::Core)
target_precompile_headers(orv_pch_core PRIVATE ${ORVALTA_PCH_CORE})

add_library(orv_pch_widgets STATIC ${_orv_pch_dir}/host.cpp)
target_link_libraries(orv_pch_widgets PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
target_precompile_headers(orv_pch_widgets PRIVATE ${ORVALTA_PCH_WIDGETS})

add_executable(orv_pch_tests ${_orv_pch_dir}/host_main.cpp)
target_link_libraries(orv_pch_tests PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
  GTest::gtest GTest::gmock)
target_precompile_headers(orv_pch_tests PRIVATE ${ORVALTA_PCH_TESTS})

foreach(_h orv_pch_core orv_pch_widgets orv_pch_tests)
  set_target_properties(${_h} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF EXCLUDE_FROM_ALL ON FOLDER pch)
endforeach()

# Makes `name` use the shared precompiled header of `kind` (CORE, WIDGETS or
# TESTS). Usable for targets not made by the functions below.
function(orvalta_use_pch name kind)
  string(TOLOWER ${kind} _k)
  target_precompile_headers(${name} REUSE_FROM orv_pch_${_k})
endfunction()

# The file in which AUTOMOC compiles a target's generated moc files
# (mocs_compilation.cpp) holds nothing but a placeholder when none of the
# target's sources and headers beside them declares a meta-object: compiled
# behind the precompiled header it still paid the whole header's load (about
# 1.4 s of CPU each, some eighty targets). Such a target compiles it without
# the header (a target that gains a Q_OBJECT before its next configure only
# compiles that file slower).
function(_orvalta_mocs_sem_pch name)
  get_target_property(_fontes ${name} SOURCES)
  set(_arquivos)
  foreach(_f IN LISTS _fontes)
    get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND _arquivos ${_abs})
    if(_abs MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" ".h" _h ${_abs})
      list(APPEND _arquivos ${_h})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _arquivos)
  foreach(_f IN LISTS _arquivos)
    if(EXISTS ${_f} AND _f MATCHES "\\.(h|cpp)$")
      file(STRINGS ${_f} _meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(_meta)
        return()
      endif()
    endif()
  endforeach()
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# --- the functions ------------------------------------------------------------------
function(orvalta_library name)
  cmake_parse_arguments(A "SHARED;HIDDEN;WIDGETS;NO_UNITY;OUTSIDE_PROGRAM" "" "SOURCES;LIBS" ${ARGN})
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
    if(NOT A_OUTSIDE_PROGRAM)
      set_property(GLOBAL APPEND PROPERTY ORVALTA_PROGRAM_LIBS ${name})
    endif()
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_LIBS})
  if(A_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  endif()
  if(NOT A_WIDGETS)
    # A rules library's own sources, and they alone, compile its header of
    # keys (<grupo>/regras/chaves.h): the values its owners write with.
    target_compile_definitions(${name} PRIVATE ORVALTA_DONO_${name})
  endif()
  if(A_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    # Windows hold the read face of the data layer: platform/db/escrita.h
    # stops their compile (a window writes through its owners' rules).
    target_compile_definitions(${name} PRIVATE ORVALTA_JANELAS)
    # A window inherits its generated form class, so the forms' headers
    # (ui_<window>.h) are part of its header: users and tests see them.
    target_include_directories(${name} PUBLIC
      $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include>)
  endif()
  if(A_HIDDEN)
    # A shared library that exports only what it marks (HIDDEN) compiles
    # with hidden visibility, which the static hosts' header was not parsed
    # with, and compiles without a precompiled header: a header of its own
    # cost more to build (24 s of CPU for the backup library's, at the start
    # of the build) than its few sources spent parsing what they include
    # (12 s in all). Any other shared library is compiled as the static hosts
    # are (position-independent code, default visibility) and reuses theirs.
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  else()
    if(A_WIDGETS)
      orvalta_use_pch(${name} WIDGETS)
    else()
      orvalta_use_pch(${name} CORE)
    endif()
  endif()
  _orvalta_mocs_sem_pch(${name})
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

# The tests' temporary folders (data folders, files written and read back)
# lie in memory when the machine has a folder there: on a disk, the
# synchronous writes of SQLite's commits made about half of a window test's
# time (test_sales: 24.6 s, 13.8 s in memory), and no test is about
# durability on a disk. Only a folder with room for a whole parallel run
# (4 GiB free: a container's /dev/shm is often 64 MiB) is taken. Empty: the
# system's temporary folder.
if(NOT DEFINED ORVALTA_TEST_TMPDIR)
  set(_orv_tmp "")
  if(IS_DIRECTORY /dev/shm)
    execute_process(COMMAND test -w /dev/shm RESULT_VARIABLE _orv_tmp_r)
    execute_process(COMMAND df -Pk /dev/shm OUTPUT_VARIABLE _orv_tmp_df ERROR_QUIET)
    set(_orv_tmp_livre 0)
    if(_orv_tmp_df MATCHES "\n[^\n]*[ \t]+[0-9]+[ \t]+[0-9]+[ \t]+([0-9]+)[ \t]+[0-9]+%")
      set(_orv_tmp_livre "${CMAKE_MATCH_1}")
    endif()
    if(_orv_tmp_r EQUAL 0 AND _orv_tmp_livre GREATER 4194304)
      set(_orv_tmp /dev/shm)
    endif()
  endif()
  set(ORVALTA_TEST_TMPDIR "${_orv_tmp}" CACHE PATH "Temporary folder of the tests (empty: the system's)")
endif()
set(ORVALTA_TEST_ENV "")
if(ORVALTA_TEST_TMPDIR)
  # appended to a test's ENVIRONMENT list
  set(ORVALTA_TEST_ENV ";TMPDIR=${ORVALTA_TEST_TMPDIR}")
endif()

# COST: about how many seconds the test runs, for a run with no timings of
# its own yet (a fresh clone): ctest starts the costliest first, so that a
# long test does not start last and hold the run up alone.
function(orvalta_test name)
  cmake_parse_arguments(A "ALL_FORMS;NO_UNITY" "COST" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE orv_testsupport ${A_LIBS} GTest::gtest GTest::gmock)
  if(A_ALL_FORMS)
    orvalta_link_whole(${name})
  endif()
  if(A_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  endif()
  orvalta_use_pch(${name} TESTS)
  _orvalta_mocs_sem_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVALTA_SOURCE_DIR=${CMAKE_SOURCE_DIR}${ORVALTA_TEST_ENV}"
    TIMEOUT 900)
  if(A_COST)
    set_tests_properties(${name} PROPERTIES COST ${A_COST})
  endif()
endfunction()
