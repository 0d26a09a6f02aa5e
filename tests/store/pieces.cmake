# Alarms, bot alarm texts, the decode worker, watchers, splash, unprotected-position rule, disk cache.
foreach(t alarminbox alarms botalarmtext decodeworker endpointstate haptics splash)
  qm_add_test(tst_${t} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${t}.cpp LIBS qm_store)
endforeach()
qm_add_test(tst_diskcache SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_diskcache.cpp
  LIBS qm_store qm_client_fakes)
