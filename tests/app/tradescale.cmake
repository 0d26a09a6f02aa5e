# tradescale tests.
qm_add_test(tst_stoptargetbar SOURCES tst_stoptargetbar.cpp LIBS qm_app)
