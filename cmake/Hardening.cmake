# Debian's hardening for every ordinary build (and so for the package): the flags
# dpkg-buildflags gives with hardening=+all (fortify, stack protector, relro, bind-now), PIE.
# Only the hardening flags are taken, so a build keeps its own optimisation and debug flags;
# without dpkg-buildflags the same flags are set by hand. Fortify needs optimisation: a Debug
# build goes without it. The sanitizer and fuzz builds take none of this.
option(VANTRO_HARDENING "Build with Debian's hardening flags" ON)
if(NOT VANTRO_HARDENING OR VANTRO_SANITIZE OR VANTRO_FUZZ)
  return()
endif()

set(VANTRO_HARDENING_COMPILE -fstack-protector-strong -Wformat -Werror=format-security
                             -D_FORTIFY_SOURCE=2)
set(VANTRO_HARDENING_LINK -Wl,-z,relro -Wl,-z,now)
find_program(VANTRO_DPKG_BUILDFLAGS dpkg-buildflags)
if(VANTRO_DPKG_BUILDFLAGS)
  set(compile "")
  foreach(kind CPPFLAGS CXXFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${VANTRO_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag ${flags})
      if(flag MATCHES "^-(fstack-protector|fstack-clash|fcf-protection|D_FORTIFY_SOURCE|Wformat|Werror=format-security)")
        list(APPEND compile ${flag})
      endif()
    endforeach()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${VANTRO_DPKG_BUILDFLAGS} --get LDFLAGS
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(link "")
  foreach(flag ${flags})
    if(flag MATCHES "^-Wl,-z,")
      list(APPEND link ${flag})
    endif()
  endforeach()
  if(compile)
    set(VANTRO_HARDENING_COMPILE ${compile})
  endif()
  if(link)
    set(VANTRO_HARDENING_LINK ${link})
  endif()
endif()

foreach(flag ${VANTRO_HARDENING_COMPILE})
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
  else()
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(${VANTRO_HARDENING_LINK})

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
