# The Now tab: one test per card presenter, the frame, and the view model over a store on the
# virtual timeline. (Its sheets are exercised by tst_nowsheets.qml in the QML tests.)
set(_now_tests ${CMAKE_CURRENT_LIST_DIR}/../../screens/now)
foreach(t nowview statuscards positioncard alltimeblock alltimecurve alarmscard riskcard
          nextsessions alarmssheet)
  qm_add_test(tst_${t} SOURCES ${_now_tests}/tst_${t}.cpp ${_now_tests}/nowfixtures.h
    LIBS qm_app)
  target_include_directories(tst_${t} PRIVATE ${_now_tests})
endforeach()
qm_add_test(tst_nowviewmodel SOURCES ${_now_tests}/tst_nowviewmodel.cpp LIBS qm_app qm_store_rig)
# The system-state sections and Telegram rows the Now tab's sheet shares with the settings tab.
qm_add_test(tst_systemsections
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tst_systemsections.cpp ${_now_tests}/nowfixtures.h
  LIBS qm_app)
target_include_directories(tst_systemsections PRIVATE ${_now_tests})
