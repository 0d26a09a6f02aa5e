# Alarms, bot alarm texts, watchers, splash, unprotected-position rule, disk cache.
set(_d ${CMAKE_CURRENT_LIST_DIR})
set(_p ${CMAKE_CURRENT_LIST_DIR}/../platform)
target_sources(qm_store PRIVATE
  ${_d}/alarmidentity.cpp ${_d}/alarmidentity.h
  ${_d}/alarminbox.cpp ${_d}/alarminbox.h
  ${_d}/alarminputs.h
  ${_d}/alarmlist.cpp ${_d}/alarmlist.h
  ${_d}/alarmreadstatus.h
  ${_d}/barewatch.cpp ${_d}/barewatch.h
  ${_d}/botalarmtext.cpp ${_d}/botalarmtext.h
  ${_d}/cposwatch.h
  ${_d}/diskcache.cpp ${_d}/diskcache.h
  ${_d}/diskcacherestore.cpp ${_d}/diskcacherestore.h
  ${_d}/diskcachewriter.cpp ${_d}/diskcachewriter.h
  ${_d}/endpointstate.cpp ${_d}/endpointstate.h
  ${_d}/epochseconds.cpp ${_d}/epochseconds.h
  ${_d}/haptictracker.cpp ${_d}/haptictracker.h
  ${_d}/keyvaluestore.h
  ${_d}/litepolicy.h
  ${_d}/memorykeyvaluestore.h
  ${_d}/playhaptic.cpp ${_d}/playhaptic.h
  ${_d}/reevaluation.cpp ${_d}/reevaluation.h
  ${_d}/settingskeyvaluestore.cpp ${_d}/settingskeyvaluestore.h
  ${_d}/splashflow.cpp ${_d}/splashflow.h
  ${_d}/splashmodel.cpp ${_d}/splashmodel.h
  ${_d}/stopguard.cpp ${_d}/stopguard.h
  ${_d}/syntheticalarms.cpp ${_d}/syntheticalarms.h
  ${_p}/hapticsink.h
  ${_p}/desktophapticsink.h
  ${_p}/recordinghapticsink.h
)
unset(_d)
unset(_p)
