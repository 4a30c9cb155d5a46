# vantro_logic_library(NAME SOURCES ... LIBS ...): a library that may link QtCore and
# QtSerialPort only (plus other logic libraries); the check keeps widgets out of the logic.
function(vantro_logic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
  foreach(lib ${ARG_LIBS})
    if(lib MATCHES "Qt6::(Gui|Widgets|PrintSupport)")
      message(FATAL_ERROR "${name}: logic libraries must not link ${lib}")
    endif()
  endforeach()
endfunction()

# vantro_test(NAME SOURCES ... LIBS ... [GUI]): one QtTest executable registered with ctest.
function(vantro_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VANTRO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                             VANTRO_BIN_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1")
endfunction()
