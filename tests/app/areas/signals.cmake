# The Signals tab: its presenters, its view model over a store, and the screen in QML.
set(_signals_tests ${CMAKE_CURRENT_LIST_DIR}/../../screens/signals)
foreach(t signalrow signalsview signalsheet)
  qm_add_test(tst_${t} SOURCES ${_signals_tests}/tst_${t}.cpp LIBS qm_app)
  target_include_directories(tst_${t} PRIVATE ${PROJECT_SOURCE_DIR}/src/screens/signals)
endforeach()
qm_add_test(tst_signalsviewmodel SOURCES ${_signals_tests}/tst_signalsviewmodel.cpp
  LIBS qm_app qm_store_rig)
target_include_directories(tst_signalsviewmodel PRIVATE ${PROJECT_SOURCE_DIR}/src/screens/signals)
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
qm_add_test(tst_signalsqml
  SOURCES ${_signals_tests}/tst_signalsqml.cpp ${_signals_tests}/signalsqmlrig.cpp
          ${_signals_tests}/signalsqmlrig.h
  LIBS qm_app qm_appplugin qm_store_rig Qt6::QuickTest)
target_compile_definitions(tst_signalsqml PRIVATE QUICK_TEST_SOURCE_DIR="${_signals_tests}")
target_include_directories(tst_signalsqml PRIVATE ${_signals_tests})
