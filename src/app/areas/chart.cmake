# The candle chart: its input and view state, the scale and frame layout (pure C++), the
# drawing, and the plot item with its gestures.
foreach(_chart_name chartlevel chartcolors chartpanelmode chartpanelpreference chartinput
                    chartscale chartpanel chartframe chartviewstate chartsource chartgestures
                    chartreadout chartdraw chartcanvas)
  list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/chart/${_chart_name}.cpp
                             ${QM_SRC_DIR}/chart/${_chart_name}.h)
endforeach()
list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/chart/chartscalebox.h)
# The press-and-hold the chart shares with the tabs' curves.
list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/ui/pressholdtracker.cpp ${QM_SRC_DIR}/ui/pressholdtracker.h)
qm_app_qml(chart/ChartPlot.qml chart/ChartTooltip.qml)
# The generated type registrations include the chart's headers by their bare names.
cmake_language(DEFER CALL target_include_directories qm_app PRIVATE ${QM_SRC_DIR}/chart)
