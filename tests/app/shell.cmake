# shell tests.
foreach(t rootview bottombar shellscreens splashview)
  qm_add_test(tst_${t} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${t}.cpp LIBS qm_app)
endforeach()
qm_add_test(tst_connectioneditor SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_connectioneditor.cpp
  LIBS qm_app qm_store_rig)
qm_add_test(tst_rootcontroller SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_rootcontroller.cpp
  LIBS qm_app qm_store_rig)
qm_add_test(tst_bottombarmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bottombarmodel.cpp
  LIBS qm_app qm_store_rig)
qm_add_test(tst_splashscreenmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_splashscreenmodel.cpp
  LIBS qm_app qm_store_rig)
