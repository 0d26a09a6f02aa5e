# Market hours, refusals, trailing, brackets, trade scale, exits, wait level.
target_sources(qm_interpret PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/botpattern.h ${CMAKE_CURRENT_LIST_DIR}/botpattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decimaltext.h ${CMAKE_CURRENT_LIST_DIR}/decimaltext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markethours.h ${CMAKE_CURRENT_LIST_DIR}/markethours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flatstate.h ${CMAKE_CURRENT_LIST_DIR}/flatstate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refusalreason.h ${CMAKE_CURRENT_LIST_DIR}/refusalreason.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trail.h ${CMAKE_CURRENT_LIST_DIR}/trail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stickybrackets.h ${CMAKE_CURRENT_LIST_DIR}/stickybrackets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tradebarlabel.h ${CMAKE_CURRENT_LIST_DIR}/tradebarlabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tradebarlayout.h ${CMAKE_CURRENT_LIST_DIR}/tradebarlayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exittag.h ${CMAKE_CURRENT_LIST_DIR}/exittag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/waitlevel.h ${CMAKE_CURRENT_LIST_DIR}/waitlevel.cpp
)
