# tradescale tests.
qm_add_test(tst_stoptargetbar SOURCES tst_stoptargetbar.cpp LIBS qm_app)
qm_add_test(tst_waitpriceline SOURCES tst_waitpriceline.cpp LIBS qm_app)
qm_add_test(tst_instrumentviews SOURCES tst_instrumentviews.cpp LIBS qm_app)
qm_add_test(tst_pricetag SOURCES tst_pricetag.cpp LIBS qm_app)
qm_add_test(tst_ticking SOURCES tst_ticking.cpp LIBS qm_app)
