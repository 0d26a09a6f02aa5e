# The store's main-thread share of a large day-data answer.
add_executable(bench_store ${CMAKE_CURRENT_LIST_DIR}/bench_store.cpp ${CMAKE_CURRENT_LIST_DIR}/benchclock.h)
target_link_libraries(bench_store PRIVATE qm_store qm_demo_sim)

# Scrubbing an answer full of account numbers for the disk cache.
add_executable(bench_cache ${CMAKE_CURRENT_LIST_DIR}/bench_cache.cpp ${CMAKE_CURRENT_LIST_DIR}/benchclock.h)
target_link_libraries(bench_cache PRIVATE qm_store)

# The owner's switch of the app lock against any other change, on a preferences file at the bound.
add_executable(bench_preferences ${CMAKE_CURRENT_LIST_DIR}/bench_preferences.cpp ${CMAKE_CURRENT_LIST_DIR}/benchclock.h)
target_link_libraries(bench_preferences PRIVATE qm_client)
