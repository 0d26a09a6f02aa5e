# The chart's controls, status views, card and full-screen form, the visibility probe and the
# window's turning.
set(_chartui_tests ${CMAKE_CURRENT_LIST_DIR}/../../chart)
qm_add_test(tst_chartcontrols SOURCES ${_chartui_tests}/tst_chartcontrols.cpp LIBS qm_app)
qm_add_test(tst_chartstatus SOURCES ${_chartui_tests}/tst_chartstatus.cpp LIBS qm_app)
qm_add_test(tst_chartsession SOURCES ${_chartui_tests}/tst_chartsession.cpp
  LIBS qm_app qm_store_rig)
qm_add_test(tst_chartprobe SOURCES ${_chartui_tests}/tst_chartprobe.cpp LIBS qm_app qm_store_rig)
qm_add_test(tst_orientationwindow SOURCES ${_chartui_tests}/tst_orientationwindow.cpp
  LIBS qm_app)
# The card in the running app, through the screenshot command's chart states.
qm_add_test(tst_chartcardscene SOURCES ${_chartui_tests}/tst_chartcardscene.cpp
  LIBS qm_screenshot_states qm_appplugin)
