# The application object.
qm_add_test(tst_appcontext SOURCES tst_appcontext.cpp LIBS qm_app qm_store_rig)
qm_add_test(tst_windowphase SOURCES tst_windowphase.cpp LIBS qm_app)
