# The one Qt Quick test rig every set of QML tests uses (the shell's here, each tab's in its
# area): the application over a store on the virtual timeline, and a binding-loop guard.
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
set(_quick_rig_dir ${CMAKE_CURRENT_LIST_DIR}/../../screens)
add_library(qm_quick_rig STATIC ${_quick_rig_dir}/quickrig.cpp ${_quick_rig_dir}/quickrig.h)
target_link_libraries(qm_quick_rig PUBLIC qm_app qm_store_rig Qt6::QuickTest Qt6::Test)
target_include_directories(qm_quick_rig PUBLIC ${_quick_rig_dir})

# The shell's QML behaviour tests (Qt Quick Test, offscreen).
qm_add_test(tst_qml
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qml.cpp
  LIBS qm_app qm_appplugin qm_quick_rig)
target_compile_definitions(tst_qml PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}")
