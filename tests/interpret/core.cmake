# Position arithmetic, outcomes, statistics, formatters, summaries, risk.
qm_add_test(tst_formatters SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_formatters.cpp LIBS qm_interpret)
qm_add_test(tst_tradeoutcome SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tradeoutcome.cpp ${CMAKE_CURRENT_LIST_DIR}/coretestdata.h LIBS qm_interpret)
qm_add_test(tst_calc SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_calc.cpp ${CMAKE_CURRENT_LIST_DIR}/coretestdata.h LIBS qm_interpret)
qm_add_test(tst_insightsday SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_insightsday.cpp ${CMAKE_CURRENT_LIST_DIR}/coretestdata.h LIBS qm_interpret)
qm_add_test(tst_alltime SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_alltime.cpp ${CMAKE_CURRENT_LIST_DIR}/coretestdata.h LIBS qm_interpret)
qm_add_test(tst_insightsrisk SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_insightsrisk.cpp ${CMAKE_CURRENT_LIST_DIR}/coretestdata.h LIBS qm_interpret)
