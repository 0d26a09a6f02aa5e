# The QML behaviour tests (Qt Quick Test, offscreen).
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
qm_add_test(tst_qml
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qml.cpp ${CMAKE_CURRENT_LIST_DIR}/qmlrig.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qmlrig.h
  LIBS qm_app qm_appplugin qm_store_rig Qt6::QuickTest)
target_compile_definitions(tst_qml PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}")
target_include_directories(tst_qml PRIVATE ${CMAKE_CURRENT_LIST_DIR})
