# Where the suite lands on `cmake --install` (GNU layout, CMAKE_INSTALL_PREFIX and
# DESTDIR honoured) and the two functions programs and tools use to add to it.
include(GNUInstallDirs)

# Private libraries the programs load at run time (the handheld install library).
set(SUITE_INSTALL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/desktop-suite)
# The same folder as seen from the installed programs, so nothing refers to the
# build tree or to an absolute prefix.
file(RELATIVE_PATH SUITE_PRIVATE_LIBDIR_FROM_BINDIR
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${SUITE_INSTALL_PRIVATE_LIBDIR})

find_program(SUITE_HELP2MAN help2man)

# suite_install_desktop_files(program
#     ID reverse-dns-id              the .desktop / metainfo / icon name
#     [MIME file.xml]                shared-mime-info types the program owns
#     [MANUAL folder])               HTML manual, installed to share/doc/<program>
# Installs the program and, from <program>/desktop/, <ID>.desktop,
# <ID>.metainfo.xml and <ID>.svg.
function(suite_install_desktop_files program)
  cmake_parse_arguments(D "" "ID;MIME;MANUAL" "" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/${program}/desktop)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${dir}/${D_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${dir}/${D_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${dir}/${D_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  if(D_MIME)
    install(FILES ${dir}/${D_MIME} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  endif()
  if(D_MANUAL AND IS_DIRECTORY ${D_MANUAL})
    install(DIRECTORY ${D_MANUAL}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${program})
    # The same place relative to the program in the build tree, so Help finds
    # the manual by one rule (platform::ProgramManual) wherever it runs.
    add_custom_target(${program}_manual
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${D_MANUAL} ${CMAKE_BINARY_DIR}/share/doc/${program}
      COMMENT "Manual of ${program}")
    add_dependencies(${program} ${program}_manual)
  endif()
  set_property(GLOBAL APPEND PROPERTY SUITE_INSTALLED_PROGRAMS ${program})
endfunction()

# suite_install_tool(tool): the tool into bin/ and, where help2man is there, its
# manual page (section 1) made from the tool's own --help and --version.
function(suite_install_tool tool)
  install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY SUITE_INSTALLED_TOOLS ${tool})
  if(NOT SUITE_HELP2MAN)
    return()
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${tool}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${SUITE_HELP2MAN} --no-info --no-discard-stderr --section=1
            --source=desktop-suite --output=${page} $<TARGET_FILE:${tool}>
    DEPENDS ${tool}
    COMMENT "Manual page for ${tool}"
    VERBATIM)
  add_custom_target(${tool}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
