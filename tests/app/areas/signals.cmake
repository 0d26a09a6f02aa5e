# The Signals tab: its presenters, its view model over a store, and the screen in QML.
set(_signals_tests ${CMAKE_CURRENT_LIST_DIR}/../../screens/signals)
foreach(t signalrow signalsview signalsheet)
  qm_add_test(tst_${t} SOURCES ${_signals_tests}/tst_${t}.cpp LIBS qm_app)
endforeach()
qm_add_test(tst_signalsviewmodel SOURCES ${_signals_tests}/tst_signalsviewmodel.cpp
  LIBS qm_app qm_store_rig)
qm_add_test(tst_signalsqml SOURCES ${_signals_tests}/tst_signalsqml.cpp
  LIBS qm_app qm_appplugin qm_quick_rig)
target_compile_definitions(tst_signalsqml PRIVATE QUICK_TEST_SOURCE_DIR="${_signals_tests}")
