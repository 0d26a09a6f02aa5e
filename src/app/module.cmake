# The composition root, the QML-facing singletons and the shell's own QML.
list(APPEND QM_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/appcontext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/appcontext.h
  ${CMAKE_CURRENT_LIST_DIR}/qmlstores.h
  ${CMAKE_CURRENT_LIST_DIR}/../ui/theme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../ui/theme.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/textscale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/textscale.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/windowphase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/windowphase.h
)
qm_app_qml(app/Main.qml app/RootView.qml app/MainTabs.qml app/TabBar.qml app/TabPlaceholder.qml)
