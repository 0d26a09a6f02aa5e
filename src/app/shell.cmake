# Appends this area's files to QM_APP_SOURCES.
# The shell: routing, tab bar, access-denied screen, onboarding, splash and connection editor.
foreach(f rootview rootcontroller bottombar bottombarmodel splashscreenmodel accessdenied onboarding splashview checklist connectioneditor)
  list(APPEND QM_APP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${f}.cpp ${CMAKE_CURRENT_LIST_DIR}/${f}.h)
endforeach()
