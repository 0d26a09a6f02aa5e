# Position arithmetic, outcomes, statistics, formatters, summaries, risk.
target_sources(qm_interpret PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/formatters.h ${CMAKE_CURRENT_LIST_DIR}/formatters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tradeoutcome.h ${CMAKE_CURRENT_LIST_DIR}/tradeoutcome.cpp
)
