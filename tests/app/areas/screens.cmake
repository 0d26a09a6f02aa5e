# The shell's screens: their view models, and the screens themselves in an offscreen window.
qm_add_test(tst_screenmodels SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tst_screenmodels.cpp
  LIBS qm_app qm_store_rig)
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
qm_add_test(tst_screensqml SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tst_screensqml.cpp
  LIBS qm_app qm_appplugin qm_store_rig qm_quick_driver Qt6::QuickTest)
