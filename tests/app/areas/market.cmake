# The Market tab: its card presenters, the sessions timeline, and its view model over a store.
set(_market_tests ${CMAKE_CURRENT_LIST_DIR}/../../screens/market)
foreach(t levelscard sessions infocards)
  qm_add_test(tst_${t} SOURCES ${_market_tests}/tst_${t}.cpp LIBS qm_app)
  target_include_directories(tst_${t} PRIVATE ${PROJECT_SOURCE_DIR}/src/screens/market)
endforeach()
qm_add_test(tst_marketviewmodel SOURCES ${_market_tests}/tst_marketviewmodel.cpp
  LIBS qm_app qm_store_rig)
target_include_directories(tst_marketviewmodel PRIVATE ${PROJECT_SOURCE_DIR}/src/screens/market)
