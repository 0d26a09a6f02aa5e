# A large day on the Trades and Journal tabs: main-thread time per answer and the longest stall.
# It drives the app's screens over the tests' store rig, so it needs the tests' libraries.
if(TARGET qm_store_rig AND TARGET qm_appplugin)
  add_executable(bench_largeday ${CMAKE_CURRENT_LIST_DIR}/bench_largeday.cpp)
  target_link_libraries(bench_largeday PRIVATE qm_app qm_appplugin qm_store_rig)
  target_compile_definitions(bench_largeday PRIVATE
    QM_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/data/model")
endif()
