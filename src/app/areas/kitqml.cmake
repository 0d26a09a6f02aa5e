# The kit's QML components and the icons.
list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/ui/symbolicon.cpp ${QM_SRC_DIR}/ui/symbolicon.h)
