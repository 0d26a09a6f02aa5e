# Day data, its records and the shared readers.
qm_add_test(tst_lenient SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lenient.cpp LIBS qm_model)
qm_add_test(tst_servertime SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_servertime.cpp LIBS qm_model)
qm_add_test(tst_jsonvalue SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_jsonvalue.cpp LIBS qm_model)
qm_add_test(tst_dayrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dayrecords.cpp LIBS qm_model)
qm_add_test(tst_dashboarddata SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dashboarddata.cpp LIBS qm_model)
qm_add_test(tst_feedbound SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_feedbound.cpp LIBS qm_model)
