# Alarms, bot alarm texts, watchers, splash, unprotected-position rule, disk cache.
foreach(t alarminbox alarms botalarmtext diskcache endpointstate haptics splash)
  qm_add_test(tst_${t} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${t}.cpp LIBS qm_store)
endforeach()
