# Build helpers shared by every subsystem folder.

set(HELM_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# The sources of a library: every .cpp and .h below DIR, without its tests/ folder, the
# fakes of its interfaces (interfaces/testing/), which only the test programs include, and the
# event classes of the interfaces, which helm_interfaces compiles once.
function(helm_collect_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${dir}/*.cpp ${dir}/*.c ${dir}/*.h ${dir}/*.qrc)
    list(FILTER found EXCLUDE REGEX "/tests/|/interfaces/testing/|/interfaces/[^/]*Events\\.h$")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# helm_library(NAME [STATIC] DIRS dir... LIBS lib...)
# Every library's headers are included from the repository root: #include "support/IniFile.h".
function(helm_library name)
  cmake_parse_arguments(A "STATIC" "" "DIRS;LIBS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  helm_collect_sources(srcs ${A_DIRS})
  if(A_STATIC)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} SHARED ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${HELM_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# helm_gtest(NAME [GL] SOURCES ... LIBS ...)
# One GoogleTest program per library. Tests marked GL need a display: the test runner starts one
# Xvfb for the whole run and hands its DISPLAY to them; all others run on Qt's offscreen platform.
function(helm_gtest name)
  cmake_parse_arguments(A "GL" "" "SOURCES;LIBS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB_RECURSE A_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE helm_testmain GTest::gtest GTest::gmock ${A_LIBS})
  target_compile_options(${name} PRIVATE ${HELM_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  set(more)
  if(A_GL)
    set(env "HELM_TEST_GL=1")
    set(labels gl)
  else()
    set(env "QT_QPA_PLATFORM=offscreen")
    set(labels unit)
    # The sanitizer run looks for leaks in the tests without a display. With OpenGL, Mesa, dbus
    # and the X libraries leave memory behind at exit that no suppression can name (see
    # tools/sanitizers/README.md).
    if(HELM_SANITIZE)
      set(more ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=1")
    endif()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "${env}" LABELS "${labels}" TIMEOUT 600 ${more})
endfunction()
