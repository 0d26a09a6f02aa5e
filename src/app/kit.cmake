# Appends this area's files to QM_APP_SOURCES.
