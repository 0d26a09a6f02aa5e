# The Trades tab: its presenters, the P&L chart's geometry, the trade sheet, and the tab with
# its sheet in the real QML.
set(_trades_tests ${CMAKE_CURRENT_LIST_DIR}/../../screens/trades)
foreach(_trades_test tst_tradesview tst_tradechart tst_tradesheet)
  qm_add_test(${_trades_test} SOURCES ${_trades_tests}/${_trades_test}.cpp
    ${_trades_tests}/tradesfixture.h LIBS qm_app)
  target_include_directories(${_trades_test} PRIVATE ${_trades_tests}
                                                     ${CMAKE_CURRENT_LIST_DIR}/../../interpret)
endforeach()
qm_add_test(tst_tradesviewmodel SOURCES ${_trades_tests}/tst_tradesviewmodel.cpp
  ${_trades_tests}/tradesfixture.h LIBS qm_app qm_store_rig)
target_include_directories(tst_tradesviewmodel PRIVATE ${_trades_tests}
                                                       ${CMAKE_CURRENT_LIST_DIR}/../../interpret)
qm_add_test(tst_tradesqml SOURCES ${_trades_tests}/tst_tradesqml.cpp
  LIBS qm_app qm_appplugin qm_quick_rig)
target_compile_definitions(tst_tradesqml PRIVATE QUICK_TEST_SOURCE_DIR="${_trades_tests}")
