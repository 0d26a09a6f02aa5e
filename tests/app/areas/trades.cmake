# The Trades tab: its presenters, the P&L chart's geometry, the trade sheet, and the tab with
# its sheet in the real QML.
set(_trades_tests ${CMAKE_CURRENT_LIST_DIR}/../trades)
foreach(_trades_test tst_tradesview tst_tradechart tst_tradesheet)
  qm_add_test(${_trades_test} SOURCES ${_trades_tests}/${_trades_test}.cpp
    ${_trades_tests}/tradesfixture.h LIBS qm_app)
  target_include_directories(${_trades_test} PRIVATE ${_trades_tests}
                                                     ${CMAKE_CURRENT_LIST_DIR}/../../interpret)
endforeach()
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
qm_add_test(tst_tradesqml
  SOURCES ${_trades_tests}/tst_tradesqml.cpp ${_trades_tests}/tradesrig.cpp
          ${_trades_tests}/tradesrig.h
  LIBS qm_app qm_appplugin qm_store_rig Qt6::QuickTest)
target_compile_definitions(tst_tradesqml PRIVATE QUICK_TEST_SOURCE_DIR="${_trades_tests}")
target_include_directories(tst_tradesqml PRIVATE ${_trades_tests})
