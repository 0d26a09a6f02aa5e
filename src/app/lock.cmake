# The app lock, device-owner authentication, orientation.
list(APPEND QM_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/applock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/applock.h
  ${CMAKE_CURRENT_LIST_DIR}/lockerrortext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lockerrortext.h
  ${CMAKE_CURRENT_LIST_DIR}/lockscreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lockscreen.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/fakeownerauthenticator.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/lockoutcome.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/orientationlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/orientationlock.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/ownerauthenticator.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/pamownerauthenticator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/pamownerauthenticator.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/scenephase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/scenephase.h
)
