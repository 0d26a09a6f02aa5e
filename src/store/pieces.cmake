# Alarms, bot alarm texts, watchers, splash, unprotected-position rule, disk cache.
target_sources(qm_store PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/alarmidentity.cpp ${CMAKE_CURRENT_LIST_DIR}/alarmidentity.h
  ${CMAKE_CURRENT_LIST_DIR}/alarmreadstatus.h
  ${CMAKE_CURRENT_LIST_DIR}/barewatch.cpp ${CMAKE_CURRENT_LIST_DIR}/barewatch.h
  ${CMAKE_CURRENT_LIST_DIR}/botalarmtext.cpp ${CMAKE_CURRENT_LIST_DIR}/botalarmtext.h
  ${CMAKE_CURRENT_LIST_DIR}/cposwatch.h
  ${CMAKE_CURRENT_LIST_DIR}/diskcache.cpp ${CMAKE_CURRENT_LIST_DIR}/diskcache.h
  ${CMAKE_CURRENT_LIST_DIR}/diskcachewriter.cpp ${CMAKE_CURRENT_LIST_DIR}/diskcachewriter.h
  ${CMAKE_CURRENT_LIST_DIR}/endpointstate.cpp ${CMAKE_CURRENT_LIST_DIR}/endpointstate.h
  ${CMAKE_CURRENT_LIST_DIR}/epochseconds.cpp ${CMAKE_CURRENT_LIST_DIR}/epochseconds.h
  ${CMAKE_CURRENT_LIST_DIR}/haptictracker.cpp ${CMAKE_CURRENT_LIST_DIR}/haptictracker.h
  ${CMAKE_CURRENT_LIST_DIR}/keyvaluestore.h
  ${CMAKE_CURRENT_LIST_DIR}/litepolicy.h
  ${CMAKE_CURRENT_LIST_DIR}/memorykeyvaluestore.h
  ${CMAKE_CURRENT_LIST_DIR}/playhaptic.cpp ${CMAKE_CURRENT_LIST_DIR}/playhaptic.h
  ${CMAKE_CURRENT_LIST_DIR}/settingskeyvaluestore.cpp ${CMAKE_CURRENT_LIST_DIR}/settingskeyvaluestore.h
  ${CMAKE_CURRENT_LIST_DIR}/splashflow.cpp ${CMAKE_CURRENT_LIST_DIR}/splashflow.h
  ${CMAKE_CURRENT_LIST_DIR}/splashmodel.cpp ${CMAKE_CURRENT_LIST_DIR}/splashmodel.h
  ${PROJECT_SOURCE_DIR}/src/platform/hapticsink.h
  ${PROJECT_SOURCE_DIR}/src/platform/desktophapticsink.h
  ${PROJECT_SOURCE_DIR}/src/platform/recordinghapticsink.h
)
