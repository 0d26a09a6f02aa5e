# The chart's controls, status views, card and full-screen form, the visibility probe, and the
# window turning that stands in for a phone's rotation.
foreach(_chartui_name chartcontrols chartstatus chartprobe chartsession chartblockcard
                      chartexpanded)
  list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/chart/${_chartui_name}.cpp
                             ${QM_SRC_DIR}/chart/${_chartui_name}.h)
endforeach()
list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/platform/orientationwindow.cpp
                           ${QM_SRC_DIR}/platform/orientationwindow.h)
foreach(_chartui_qml ChartChip ChartWindowPicker ChartPanelPicker ChartPanelNote ChartControls
                     ChartFreshness ChartPlaceholder OffScaleStrip ChartNotes ChartBlockCard
                     ChartExpandedView)
  qm_app_qml(chart/${_chartui_qml}.qml)
endforeach()
