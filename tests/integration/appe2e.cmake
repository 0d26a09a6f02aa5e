# The whole app against the demo dashboard: the real QML driven like a person, over HTTPS.
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui Quick Test)

# Finds, clicks and types into elements of a loaded scene; the screenshot command uses it too.
add_library(qm_quick_driver STATIC quickdriver.cpp quickdriver.h)
target_include_directories(qm_quick_driver PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(qm_quick_driver PUBLIC Qt6::Quick Qt6::Qml Qt6::Test)

qm_add_test(tst_appe2e SOURCES tst_appe2e.cpp
  LIBS qm_app qm_appplugin qm_demo_process qm_quick_driver qm_client_fakes LABELS integration)
# The tour marked as seen, as the other app-level tests do.
target_include_directories(tst_appe2e PRIVATE ${PROJECT_SOURCE_DIR}/tests/store)
