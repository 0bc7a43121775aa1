# Compiler flags shared by every target of the suite.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# The house warnings: a shadowed name, a C-style cast, a base without a virtual
# destructor, a hidden virtual overload or an unchecked format string is an error
# like any other warning.
# (SUITE_HOUSE_WARNINGS=OFF only to reuse a compiler cache filled without them.)
option(SUITE_HOUSE_WARNINGS "Build with the house warnings" ON)
if(SUITE_HOUSE_WARNINGS)
  add_compile_options(-Wshadow -Wnon-virtual-dtor -Wformat=2
                      $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
                      $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
endif()

# Top-level folders not yet built clean under the house warnings: there they
# are reported without failing the build. The list only shrinks; new code in
# any folder is written clean.
set(SUITE_HOUSE_WARNINGS_PENDING stockharbour cradlekit clipsheaf leafwise tools bench)
set(SUITE_HOUSE_WARNINGS_NOT_ERRORS -Wno-error=shadow -Wno-error=non-virtual-dtor -Wno-error=format
    -Wno-error=format-nonliteral -Wno-error=format-security -Wno-error=format-y2k
    $<$<COMPILE_LANGUAGE:CXX>:-Wno-error=old-style-cast>
    $<$<COMPILE_LANGUAGE:CXX>:-Wno-error=overloaded-virtual>)

# suite_add_folder(dir): add_subdirectory for a top-level folder, with the
# house warnings as plain warnings while the folder is pending.
macro(suite_add_folder dir)
  get_directory_property(_suite_saved_options COMPILE_OPTIONS)
  if("${dir}" IN_LIST SUITE_HOUSE_WARNINGS_PENDING)
    add_compile_options(${SUITE_HOUSE_WARNINGS_NOT_ERRORS})
  endif()
  add_subdirectory(${dir})
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${_suite_saved_options}")
endmacro()
if(SUITE_WERROR)
  add_compile_options(-Werror)
endif()
if(SUITE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()
