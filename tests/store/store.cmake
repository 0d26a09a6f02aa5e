# The dashboard store on the virtual timeline with the fake transport, and against the demo
# dashboard over real HTTPS.
add_library(qm_store_rig STATIC
  ${CMAKE_CURRENT_LIST_DIR}/storerig.cpp ${CMAKE_CURRENT_LIST_DIR}/storerig.h
  ${CMAKE_CURRENT_LIST_DIR}/virtualtimeline.cpp ${CMAKE_CURRENT_LIST_DIR}/virtualtimeline.h)
target_include_directories(qm_store_rig PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qm_store_rig PUBLIC qm_store qm_client_fakes Qt6::Test)

foreach(t storeloops storefeeds storelifecycle)
  qm_add_test(tst_${t} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${t}.cpp LIBS qm_store_rig)
endforeach()

qm_add_test(tst_timerscheduler SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_timerscheduler.cpp
  LIBS qm_store)

qm_add_test(tst_storeintegration SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_storeintegration.cpp
  LIBS qm_store qm_client_fakes LABELS integration)
add_dependencies(tst_storeintegration quillowmarsten-demo-dashboard)
target_compile_definitions(tst_storeintegration PRIVATE
  QM_DEMO_DASHBOARD="$<TARGET_FILE:quillowmarsten-demo-dashboard>")
