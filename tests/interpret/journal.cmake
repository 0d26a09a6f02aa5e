# Journal categories and runs, CSV days, combined view, live bar, chart indicators.
qm_add_test(tst_journalcategory SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_journalcategory.cpp LIBS qm_interpret)
qm_add_test(tst_csvdays SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_csvdays.cpp LIBS qm_interpret)
qm_add_test(tst_chartlive SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chartlive.cpp LIBS qm_interpret)
qm_add_test(tst_chartmath SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chartmath.cpp LIBS qm_interpret)
qm_add_test(tst_instrumentmerge SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_instrumentmerge.cpp LIBS qm_interpret)
qm_add_test(tst_journalsource SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_journalsource.cpp LIBS qm_interpret)
