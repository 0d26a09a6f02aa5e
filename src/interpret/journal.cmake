# Journal categories and runs, CSV days, combined view, live bar, chart indicators.
target_sources(qm_interpret PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/journalcategory.h
  ${CMAKE_CURRENT_LIST_DIR}/journalcategory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csvdays.h
  ${CMAKE_CURRENT_LIST_DIR}/csvdays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chartlive.h
  ${CMAKE_CURRENT_LIST_DIR}/chartlive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chartmath.h
  ${CMAKE_CURRENT_LIST_DIR}/chartmath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instrumentmerge.h
  ${CMAKE_CURRENT_LIST_DIR}/instrumentmerge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journalsource.h
  ${CMAKE_CURRENT_LIST_DIR}/journalsource.cpp
)
