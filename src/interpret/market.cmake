# Market hours, refusals, trailing, brackets, trade scale, exits, wait level.
target_sources(qm_interpret PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/botpattern.h ${CMAKE_CURRENT_LIST_DIR}/botpattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decimaltext.h ${CMAKE_CURRENT_LIST_DIR}/decimaltext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markethours.h ${CMAKE_CURRENT_LIST_DIR}/markethours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refusalreason.h ${CMAKE_CURRENT_LIST_DIR}/refusalreason.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tradebarlabel.h ${CMAKE_CURRENT_LIST_DIR}/tradebarlabel.cpp
)
