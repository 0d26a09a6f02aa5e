# The Trades tab: its presenters, view model and chart, and the trade sheet that the tab
# container presents for every tab.
set(_trades_dir ${QM_SRC_DIR}/screens/trades)
foreach(_trades_name tradesview traderow tradechartlayout tradechart tradesviewmodel)
  list(APPEND QM_APP_SOURCES ${_trades_dir}/${_trades_name}.cpp ${_trades_dir}/${_trades_name}.h)
endforeach()
foreach(_trades_name tradesheet tradesheetmodel)
  list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/ui/${_trades_name}.cpp
                             ${QM_SRC_DIR}/ui/${_trades_name}.h)
endforeach()
qm_app_qml(
  screens/trades/TradesView.qml
  screens/trades/TradesSummaryCard.qml
  screens/trades/TradesCurveCard.qml
  screens/trades/TradesFilters.qml
  screens/trades/TradeTile.qml
  screens/trades/TradeRow.qml
  screens/trades/RunsText.qml
  ui/TradeSheet.qml
)
# The generated type registrations include each registered header by its bare file name; the
# library is made after the areas are read.
cmake_language(DEFER CALL target_include_directories qm_app PRIVATE ${QM_SRC_DIR}/screens/trades)
