# Position arithmetic, outcomes, statistics, formatters, summaries, risk.
target_sources(qm_interpret PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/formatters.h ${CMAKE_CURRENT_LIST_DIR}/formatters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tradeoutcome.h ${CMAKE_CURRENT_LIST_DIR}/tradeoutcome.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calc.h ${CMAKE_CURRENT_LIST_DIR}/calc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insightsday.h ${CMAKE_CURRENT_LIST_DIR}/insightsday.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alltime.h ${CMAKE_CURRENT_LIST_DIR}/alltime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insightsrisk.h ${CMAKE_CURRENT_LIST_DIR}/insightsrisk.cpp
)
