# The candle chart: layout, input and view state, gestures, drawing and the plot item.
set(_chart_tests ${CMAKE_CURRENT_LIST_DIR}/../../chart)
foreach(_chart_test tst_chartscale tst_chartframe tst_chartpanel tst_chartgestures)
  qm_add_test(${_chart_test} SOURCES ${_chart_tests}/${_chart_test}.cpp
                             ${_chart_tests}/chartfixtures.h LIBS qm_app)
  target_include_directories(${_chart_test} PRIVATE ${_chart_tests})
endforeach()
qm_add_test(tst_chartinput SOURCES ${_chart_tests}/tst_chartinput.cpp ${_chart_tests}/chartfixtures.h
  LIBS qm_app qm_store_rig)
target_include_directories(tst_chartinput PRIVATE ${_chart_tests})
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
qm_add_test(tst_chartplot SOURCES ${_chart_tests}/tst_chartplot.cpp ${_chart_tests}/chartfixtures.h
  LIBS qm_app qm_appplugin Qt6::QuickTest)
target_include_directories(tst_chartplot PRIVATE ${_chart_tests})
# The press-and-hold the chart shares with the tabs' curves.
qm_add_test(tst_pressholdtracker SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tst_pressholdtracker.cpp
  LIBS qm_app)
