# The Journal tab: its presenters, its view model over a store, and the screen in QML.
set(_journal_tests ${CMAKE_CURRENT_LIST_DIR}/../../screens/journal)
foreach(t journalview feedwindow runsheet)
  qm_add_test(tst_${t} SOURCES ${_journal_tests}/tst_${t}.cpp LIBS qm_app)
  target_include_directories(tst_${t} PRIVATE ${PROJECT_SOURCE_DIR}/src/screens/journal)
endforeach()
qm_add_test(tst_journalviewmodel SOURCES ${_journal_tests}/tst_journalviewmodel.cpp
  LIBS qm_app qm_store_rig)
target_include_directories(tst_journalviewmodel PRIVATE ${PROJECT_SOURCE_DIR}/src/screens/journal)
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
qm_add_test(tst_journalqml
  SOURCES ${_journal_tests}/tst_journalqml.cpp ${_journal_tests}/journalqmlrig.cpp
          ${_journal_tests}/journalqmlrig.h
  LIBS qm_app qm_appplugin qm_store_rig Qt6::QuickTest)
target_compile_definitions(tst_journalqml PRIVATE QUICK_TEST_SOURCE_DIR="${_journal_tests}")
target_include_directories(tst_journalqml PRIVATE ${_journal_tests})
