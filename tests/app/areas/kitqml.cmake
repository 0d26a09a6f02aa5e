# The kit's QML components and the icons.
qm_add_test(tst_symbolicon SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tst_symbolicon.cpp LIBS qm_app)
