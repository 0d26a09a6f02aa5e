# What the tabs share: the no-data placeholder and pull-to-refresh.
qm_add_test(tst_tabkit SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tst_tabkit.cpp LIBS qm_app qm_store_rig)
