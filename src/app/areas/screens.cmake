# The shell's screens: onboarding, access denied, splash, the lock cover with its password
# prompt, and the connection editor they share with the settings tab.
foreach(_screens_name checklistmodel accessdeniedmodel lockcovermodel passwordpromptmodel)
  list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/app/${_screens_name}.cpp
                             ${QM_SRC_DIR}/app/${_screens_name}.h)
endforeach()
qm_app_qml(
  app/OnboardingView.qml
  app/AccessDeniedView.qml
  app/SplashOverlay.qml
  app/LockCover.qml
  app/ShellButton.qml
  app/ShellPage.qml
  app/ShellMark.qml
  app/SplashBar.qml
  app/OwnerPasswordPrompt.qml
  app/TokenSheet.qml
  screens/settings/ConnectionView.qml
  screens/settings/ConnectionField.qml
  screens/settings/ConnectionCheckList.qml
)
