# debian — run by CPack on the staged files, just before they become the
# .deb: what Debian asks of a game package beyond what cmake --install lays
# out. The programs go to usr/games (a game's place; the pack is still found,
# usr/games/../share/olvo), the man pages and changelog are compressed, and
# lintian's overrides go where lintian looks for them.
set(raiz "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${raiz}/bin/olvo")
  message(FATAL_ERROR "debian.cmake: no usr/bin/olvo under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(MAKE_DIRECTORY "${raiz}/games")
foreach(programa olvo olvo-pack)
  file(RENAME "${raiz}/bin/${programa}" "${raiz}/games/${programa}")
  # What Debian's own stripping also drops: the compiler's version notes.
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${raiz}/games/${programa}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "debian.cmake: strip ${programa} failed")
  endif()
endforeach()
file(GLOB resto "${raiz}/bin/*")
if(resto)
  message(FATAL_ERROR "debian.cmake: usr/bin holds more than the programs: ${resto}")
endif()
file(REMOVE_RECURSE "${raiz}/bin")
file(GLOB_RECURSE paginas "${raiz}/share/man/*")
foreach(p ${paginas} "${raiz}/share/doc/olvo/changelog")
  execute_process(COMMAND gzip -9n "${p}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "debian.cmake: gzip ${p} failed")
  endif()
endforeach()
file(MAKE_DIRECTORY "${raiz}/share/lintian/overrides")
file(READ "${CPACK_OLVO_LINTIAN}" overrides)
file(WRITE "${raiz}/share/lintian/overrides/olvo" "${overrides}")
