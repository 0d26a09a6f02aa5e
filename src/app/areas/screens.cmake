# The shell's screens: onboarding, access denied, splash, the lock cover, the connection editor.
qm_app_qml(app/OnboardingView.qml app/AccessDeniedView.qml app/SplashOverlay.qml app/LockCover.qml)
