# Markets, info, bars, journal days, position snapshot and merge.
qm_add_test(tst_marketsdata SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_marketsdata.cpp LIBS qm_model)
qm_add_test(tst_infodata SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_infodata.cpp LIBS qm_model)
qm_add_test(tst_barspayload SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_barspayload.cpp LIBS qm_model)
qm_add_test(tst_journaldays SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_journaldays.cpp LIBS qm_model)
qm_add_test(tst_positionsnapshot SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_positionsnapshot.cpp LIBS qm_model)
qm_add_test(tst_positionmerge SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_positionmerge.cpp LIBS qm_model)
