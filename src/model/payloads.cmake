# Markets, info, bars, journal days, position snapshot and merge.
target_sources(qm_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/randomid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/span.cpp
  ${CMAKE_CURRENT_LIST_DIR}/marketrow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/marketsdata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calendaritem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calendarblock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/newsitem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/newsblock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backgrounditem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backgroundblock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/infodata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/barspayload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journaldecimal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journalrun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journalday.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journaltotals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journaldays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/positionsnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/positionmerge.cpp
)
