# Day data, its records and the shared readers.
target_sources(qm_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/blanks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dateformatter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jsonread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jsonvalue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lenient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recordid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/servertime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trendawayinfo.cpp
)
