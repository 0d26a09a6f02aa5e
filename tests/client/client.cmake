# Requests, errors, settings, keychain.

# Stand-ins for the network and the keychain, and the files put in a file's place, shared with
# the store's tests.
add_library(qm_client_fakes STATIC
  faketransport.cpp faketransport.h
  memorykeychain.cpp memorykeychain.h
  specialfiles.cpp specialfiles.h filesizelimit.h)
target_include_directories(qm_client_fakes PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(qm_client_fakes PUBLIC qm_client)

qm_add_test(tst_baseurl SOURCES tst_baseurl.cpp LIBS qm_client)
qm_add_test(tst_apirequest SOURCES tst_apirequest.cpp LIBS qm_client)
qm_add_test(tst_apivalidate SOURCES tst_apivalidate.cpp LIBS qm_client)
qm_add_test(tst_apifetch SOURCES tst_apifetch.cpp LIBS qm_client_fakes)
qm_add_test(tst_payloadfetch SOURCES tst_payloadfetch.cpp LIBS qm_client_fakes)
qm_add_test(tst_qthttptransport SOURCES tst_qthttptransport.cpp LIBS qm_client)
qm_add_test(tst_settingsstore SOURCES tst_settingsstore.cpp LIBS qm_client_fakes)
qm_add_test(tst_secretservicekeychain SOURCES tst_secretservicekeychain.cpp LIBS qm_client
  LABELS keychain)
qm_add_test(tst_preferencesfile SOURCES tst_preferencesfile.cpp LIBS qm_client_fakes)
qm_add_test(tst_preferencesrules SOURCES tst_preferencesrules.cpp LIBS qm_client)
# A second copy of the app on one preferences file, run by the preferences' tests.
add_executable(qm_preferences_copy preferencescopy.cpp)
target_link_libraries(qm_preferences_copy PRIVATE qm_client)
target_compile_definitions(tst_preferencesfile PRIVATE
  QM_PREFERENCES_COPY="$<TARGET_FILE:qm_preferences_copy>")
add_dependencies(tst_preferencesfile qm_preferences_copy)
