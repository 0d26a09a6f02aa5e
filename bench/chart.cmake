# The candle chart: layout, a full frame of the plot offscreen, and a live tick.
add_executable(bench_chart ${CMAKE_CURRENT_LIST_DIR}/bench_chart.cpp ${CMAKE_CURRENT_LIST_DIR}/benchclock.h)
target_link_libraries(bench_chart PRIVATE qm_app qm_appplugin)
