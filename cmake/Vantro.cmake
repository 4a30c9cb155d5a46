# The rule every header of a forbidden module states when a logic library includes it.
set(VANTRO_LOGIC_RULE "a logic library may use QtCore and QtSerialPort only")
set(VANTRO_LOGIC_FORBIDDEN Gui Widgets PrintSupport)

# Headers that stop a logic library's compile: for every header of a forbidden module, a file
# holding only an #error, both as <QtGui/QColor> (under qualified/) and as <QColor> (under
# bare/). Qt6::Core brings Qt's root include directory, so the qualified spelling would
# otherwise compile; the bare one is poisoned too in case a module directory arrives through a
# library linked in. Names an allowed module also has are left alone.
function(vantro_make_poison_headers dir)
  set(allowed "")
  foreach(module Core SerialPort)
    get_target_property(includes Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(include ${includes})
      if(include MATCHES "/Qt${module}$")
        file(GLOB names LIST_DIRECTORIES false RELATIVE ${include} ${include}/*)
        list(APPEND allowed ${names})
      endif()
    endforeach()
  endforeach()

  set(poisoned "")
  foreach(module ${VANTRO_LOGIC_FORBIDDEN})
    get_target_property(includes Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    set(found FALSE)
    foreach(include ${includes})
      if(include MATCHES "/Qt${module}$" AND IS_DIRECTORY ${include})
        set(found TRUE)
        file(GLOB names LIST_DIRECTORIES false RELATIVE ${include} ${include}/*)
        foreach(name ${names})
          list(APPEND poisoned "Qt${module}/${name}")
        endforeach()
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "no header directory for Qt6::${module} in ${includes}")
    endif()
  endforeach()

  # Written again only when Qt's headers or the rule change.
  string(SHA256 signature "${VANTRO_LOGIC_RULE};${allowed};${poisoned}")
  if(EXISTS ${dir}/signature)
    file(READ ${dir}/signature old)
    if(old STREQUAL signature)
      return()
    endif()
  endif()
  file(REMOVE_RECURSE ${dir})
  foreach(header ${poisoned})
    get_filename_component(module ${header} DIRECTORY)
    get_filename_component(name ${header} NAME)
    file(WRITE ${dir}/qualified/${header} "#error \"${header}: ${VANTRO_LOGIC_RULE}\"\n")
    if(NOT name IN_LIST allowed)
      file(WRITE ${dir}/bare/${name} "#error \"${name} (${module}): ${VANTRO_LOGIC_RULE}\"\n")
    endif()
  endforeach()
  file(WRITE ${dir}/signature "${signature}")
endfunction()

set(VANTRO_POISON_DIR ${CMAKE_BINARY_DIR}/logic-poison)
vantro_make_poison_headers(${VANTRO_POISON_DIR})

# vantro_logic_library(NAME SOURCES ... LIBS ...): a library that may use QtCore and
# QtSerialPort only (plus other logic libraries), so widgets stay out of the logic: linking a
# forbidden module stops the configure, including one of its headers stops the compile.
function(vantro_logic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
  # Ahead of every other directory, Qt's included; private, so users of the library keep theirs.
  target_include_directories(${name} BEFORE PRIVATE
    ${VANTRO_POISON_DIR}/qualified ${VANTRO_POISON_DIR}/bare)
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
  foreach(lib ${ARG_LIBS})
    if(lib MATCHES "Qt6::(Gui|Widgets|PrintSupport)")
      message(FATAL_ERROR "${name}: logic libraries must not link ${lib}")
    endif()
  endforeach()
endfunction()

# vantro_plugin(NAME SOURCES ... LIBS ...): one of the program's plug-ins (src/base/plugins.h),
# installed in lib/vantro-setup/plugins and placed where the build tree's programs
# (src/<folder>/), tests (tests/<folder>/) and the programs of a top folder (bench/, sim/) look
# for it, as the installed programs do from bin/.
# A folder below lib/vantro-setup: private plug-ins that the library cache (ldconfig) has no
# business with.
set(VANTRO_PLUGIN_DIR ${CMAKE_INSTALL_LIBDIR}/vantro-setup/plugins)
file(RELATIVE_PATH VANTRO_PLUGINS_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/vantro-setup/plugins)
# vantro-cli-paint runs from libexec/vantro-setup, and reads workbooks too.
file(RELATIVE_PATH VANTRO_PLUGINS_FROM_LIBEXEC ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vantro-setup
     ${CMAKE_INSTALL_FULL_LIBDIR}/vantro-setup/plugins)
function(vantro_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  cmake_path(SET programs NORMALIZE "${CMAKE_BINARY_DIR}/src/app/${VANTRO_PLUGINS_FROM_BIN}")
  cmake_path(SET tests NORMALIZE "${CMAKE_BINARY_DIR}/tests/app/${VANTRO_PLUGINS_FROM_BIN}")
  cmake_path(SET top NORMALIZE "${CMAKE_BINARY_DIR}/bench/${VANTRO_PLUGINS_FROM_BIN}")
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${programs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tests}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> ${tests}/
    COMMAND ${CMAKE_COMMAND} -E make_directory ${top}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> ${top}/)
  install(TARGETS ${name} LIBRARY DESTINATION ${VANTRO_PLUGIN_DIR})
endfunction()

# vantro_load_first(PROGRAM QT_TARGET ...): the C and C++ run-time libraries, then the given Qt
# libraries, at the head of the program's list of needed libraries. The dynamic loader looks each
# symbol of every library up along that list in order, and nearly all of them are defined in
# these: with them first, each look-up ends sooner (at start, 2 M instructions of the window's
# 110 M, 0.7 M of vantro-cli's 7.5 M). Sanitized builds keep the usual order: their run-time
# must come first.
function(vantro_load_first program)
  if(VANTRO_SANITIZE OR VANTRO_FUZZ OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()
  set(first "LINKER:--push-state,--no-as-needed" "-l:libc.so.6" "-l:libstdc++.so.6")
  foreach(library IN LISTS ARGN)
    list(APPEND first "$<TARGET_LINKER_FILE:${library}>")
  endforeach()
  list(APPEND first "LINKER:--pop-state")
  target_link_options(${program} BEFORE PRIVATE ${first})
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
  # Each suite's programs keep their history in a data folder of the suite's own, not the user's.
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home/${name}")
endfunction()
