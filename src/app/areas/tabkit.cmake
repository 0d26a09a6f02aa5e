# What the tabs share: the sheet scaffold, pull-to-refresh, the no-data placeholder, the spinner.
foreach(_tabkit_name offlineorloading pullrefresh)
  list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/ui/${_tabkit_name}.cpp ${QM_SRC_DIR}/ui/${_tabkit_name}.h)
endforeach()
qm_app_qml(
  ui/SheetScaffold.qml
  ui/PullToRefresh.qml
  ui/OfflineOrLoading.qml
  ui/ActivityIndicator.qml
)
