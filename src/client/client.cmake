# Requests, errors, settings, keychain.
target_sources(qm_client PRIVATE
  apiclient.cpp apiclient.h
  apiconfig.h
  apiendpoint.cpp apiendpoint.h
  apierror.cpp apierror.h
  baseurl.cpp baseurl.h
  fileplace.cpp fileplace.h
  httptransport.cpp httptransport.h
  instrumentchoice.cpp instrumentchoice.h
  keychainstore.cpp keychainstore.h
  payloaddecoder.h
  preferencekeys.h
  preferences.cpp preferences.h
  preferencescarryover.cpp preferencescarryover.h
  preferencesfile.cpp preferencesfile.h
  preferencesfit.cpp preferencesfit.h
  preferencesformat.cpp preferencesformat.h
  preferenceslog.cpp preferenceslog.h
  preferencesmerge.cpp preferencesmerge.h
  preferencesplace.cpp preferencesplace.h
  qthttptransport.cpp qthttptransport.h
  queryitem.h
  secretservicekeychain.cpp secretservicekeychain.h
  settingsstore.cpp settingsstore.h
  tokenheader.cpp tokenheader.h)
# What a safe replacement of the preferences file needs from the system, and the open that
# never blocks, shared with the disk cache.
target_sources(qm_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../platform/durablefile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/durablefile.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/filelock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/filelock.h
  ${CMAKE_CURRENT_LIST_DIR}/../platform/regularfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/regularfile.h)
