# The kit's QML components and the icons.
qm_add_test(tst_symbolicon SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tst_symbolicon.cpp LIBS qm_app)
qm_add_test(tst_kitqmlmodels SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tst_kitqmlmodels.cpp
  LIBS qm_app qm_store_rig)
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
qm_add_test(tst_kitqml SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tst_kitqml.cpp
  LIBS qm_app qm_appplugin qm_store_rig qm_quick_driver Qt6::QuickTest)
