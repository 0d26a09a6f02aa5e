# Market hours, refusals, trailing, brackets, trade scale, exits, wait level.
foreach(name markethours flatstate refusalreason trail stickybrackets tradebarlabel tradebarlayout exittag waitlevel)
  qm_add_test(tst_${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp LIBS qm_interpret)
endforeach()
