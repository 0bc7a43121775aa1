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
