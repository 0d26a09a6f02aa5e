# The Settings tab: connection and its status, theme picker, refresh intervals, app lock, data
# freshness, the Cloudflare Access editor, the connection check and the about card. The
# connection editor's QML it pushes is listed with the shell's screens, which share it.
set(_settings_dir ${QM_SRC_DIR}/screens/settings)
foreach(_settings_name settingsview settingsviewmodel cloudflareeditor buildinfo)
  list(APPEND QM_APP_SOURCES ${_settings_dir}/${_settings_name}.cpp
                             ${_settings_dir}/${_settings_name}.h)
endforeach()
# The tour's entry point, which the Settings tab is the first to call.
list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/ui/tutorialentry.cpp ${QM_SRC_DIR}/ui/tutorialentry.h)
qm_app_qml(
  screens/settings/SettingsView.qml
  screens/settings/ThemePicker.qml
  screens/settings/ThemeSwatch.qml
  screens/settings/CloudflareView.qml
  screens/settings/LinkRow.qml
  screens/settings/FreshRow.qml
  screens/settings/LockSwitch.qml
)

# The about card's version and build: the project's version and the commit checked out when
# the build was configured; blank when there is no git, and the screen falls back.
find_package(Git QUIET)
set(_settings_commit "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=8 HEAD
                  WORKING_DIRECTORY ${QM_SRC_DIR}
                  OUTPUT_VARIABLE _settings_commit
                  OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
endif()
set_source_files_properties(${_settings_dir}/buildinfo.cpp PROPERTIES COMPILE_DEFINITIONS
  "QM_BUILD_VERSION=\"${PROJECT_VERSION}\";QM_BUILD_COMMIT=\"${_settings_commit}\"")
# The generated type registrations include the view model's header by its bare name.
cmake_language(DEFER CALL target_include_directories qm_app PRIVATE ${_settings_dir})
