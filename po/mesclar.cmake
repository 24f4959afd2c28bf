# cmake -DMSGMERGE=… -DPOT=po/olvo.pot -DPASTA=po -P mesclar.cmake: the
# template's texts merged into every catalog of the folder.
file(GLOB pos ${PASTA}/*.po)
foreach(po ${pos})
  execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none ${po} ${POT}
                  RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "msgmerge failed on ${po}")
  endif()
endforeach()
