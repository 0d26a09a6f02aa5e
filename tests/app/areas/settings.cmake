# The Settings tab: its presenters, its view model and editors over a store, and the screen in
# QML.
set(_settings_tests ${CMAKE_CURRENT_LIST_DIR}/../../screens/settings)
qm_add_test(tst_settingsview SOURCES ${_settings_tests}/tst_settingsview.cpp LIBS qm_app)
target_include_directories(tst_settingsview PRIVATE ${PROJECT_SOURCE_DIR}/src/screens/settings)
qm_add_test(tst_settingsviewmodel SOURCES ${_settings_tests}/tst_settingsviewmodel.cpp
  LIBS qm_app qm_store_rig)
target_include_directories(tst_settingsviewmodel PRIVATE ${PROJECT_SOURCE_DIR}/src/screens/settings)
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
qm_add_test(tst_settingsqml
  SOURCES ${_settings_tests}/tst_settingsqml.cpp ${_settings_tests}/settingsqmlrig.cpp
          ${_settings_tests}/settingsqmlrig.h
  LIBS qm_app qm_appplugin qm_store_rig Qt6::QuickTest)
target_compile_definitions(tst_settingsqml PRIVATE QUICK_TEST_SOURCE_DIR="${_settings_tests}")
target_include_directories(tst_settingsqml PRIVATE ${_settings_tests})
