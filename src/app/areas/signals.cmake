# The Signals tab: the day's signals by outcome, the account-check refusals and the signal
# sheet that hands over to the trade sheet.
set(_signals_dir ${QM_SRC_DIR}/screens/signals)
foreach(_signals_name signalrow signalsview signalsheet signalsviewmodel)
  list(APPEND QM_APP_SOURCES ${_signals_dir}/${_signals_name}.cpp
                             ${_signals_dir}/${_signals_name}.h)
endforeach()
qm_app_qml(
  screens/signals/SignalsView.qml
  screens/signals/SignalRowView.qml
  screens/signals/SignalSheetContent.qml
)
# The generated type registrations include the view model's header by its bare name.
cmake_language(DEFER CALL target_include_directories qm_app PRIVATE ${_signals_dir})
