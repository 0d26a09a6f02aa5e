# Day data, its records and the shared readers.
target_sources(qm_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/blanks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trimmedtext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dateformatter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jsonread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jsonvalue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lenient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recordid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/servertime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trendawayinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/accountinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alarm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dashboarddata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feeditem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/guardinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levelsinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/limits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/liveinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/opentrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reconinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refusal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trade.cpp
)
