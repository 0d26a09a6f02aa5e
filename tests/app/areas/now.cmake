# The Now tab: its card presenters and the view model over a store on the virtual timeline.
# (Its sheets are exercised by tst_nowsheets.qml in the QML tests.)
qm_add_test(tst_nowcards SOURCES ${CMAKE_CURRENT_LIST_DIR}/../now/tst_nowcards.cpp
  LIBS qm_app)
target_include_directories(tst_nowcards PRIVATE ${CMAKE_SOURCE_DIR}/src/screens/now)
qm_add_test(tst_nowviewmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/../now/tst_nowviewmodel.cpp
  LIBS qm_app qm_store_rig)
target_include_directories(tst_nowviewmodel PRIVATE ${CMAKE_SOURCE_DIR}/src/screens/now)
