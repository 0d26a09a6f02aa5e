# The app lock, device-owner authentication, orientation and spoken summaries.
qm_add_test(tst_applock SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_applock.cpp LIBS qm_app)
qm_add_test(tst_pamownerauthenticator
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pamownerauthenticator.cpp LIBS qm_app)
qm_add_test(tst_spoken SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_spoken.cpp LIBS qm_app)
qm_add_test(tst_orientationlock
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_orientationlock.cpp LIBS qm_app)
