# kit tests.
qm_add_test(tst_theme SOURCES tst_theme.cpp LIBS qm_app)
qm_add_test(tst_scaledfontsize SOURCES tst_scaledfontsize.cpp LIBS qm_app)
qm_add_test(tst_kitcomponents SOURCES tst_kitcomponents.cpp LIBS qm_app)
qm_add_test(tst_livepillstore SOURCES tst_livepillstore.cpp LIBS qm_app qm_store_rig)
qm_add_test(tst_storefollower SOURCES tst_storefollower.cpp LIBS qm_app qm_store_rig)
qm_add_test(tst_kitrender SOURCES tst_kitrender.cpp LIBS qm_app)
