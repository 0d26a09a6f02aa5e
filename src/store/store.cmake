# The dashboard store: lifecycle, polling loops, feeds, refresh, journal and connection check.
set(_d ${CMAKE_CURRENT_LIST_DIR})
target_sources(qm_store PRIVATE
  ${_d}/barsfeed.cpp
  ${_d}/barsstatus.h
  ${_d}/conncheck.cpp ${_d}/conncheck.h
  ${_d}/dashboardstore.cpp ${_d}/dashboardstore.h
  ${_d}/datafeed.cpp
  ${_d}/daydatabody.h
  ${_d}/decodeworker.cpp ${_d}/decodeworker.h
  ${_d}/maintab.h
  ${_d}/positionfeed.cpp
  ${_d}/productionenvironment.cpp ${_d}/productionenvironment.h
  ${_d}/scheduler.h
  ${_d}/secondaryfeeds.cpp
  ${_d}/sheetid.h
  ${_d}/storeenvironment.h
  ${_d}/storeloops.cpp
  ${_d}/timerscheduler.cpp ${_d}/timerscheduler.h
  ${_d}/uiclock.h
)
unset(_d)
