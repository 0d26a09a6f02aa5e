# The Market tab: its card presenters, the sessions timeline item, its view model and QML, and
# the platform's handler for the news links.
set(_market_dir ${QM_SRC_DIR}/screens/market)
foreach(_market_name marketview levelscard sessionstimeline sessionstimelineitem sessionscard
                     calendarcard backgroundcard newscard marketviewmodel)
  list(APPEND QM_APP_SOURCES ${_market_dir}/${_market_name}.cpp ${_market_dir}/${_market_name}.h)
endforeach()
list(APPEND QM_APP_SOURCES
  ${QM_SRC_DIR}/platform/linkopener.cpp ${QM_SRC_DIR}/platform/linkopener.h
  ${QM_SRC_DIR}/platform/desktoplinkopener.h ${QM_SRC_DIR}/platform/recordinglinkopener.h)
qm_app_qml(
  screens/market/MarketView.qml
  screens/market/MarketCardHeader.qml
  screens/market/LevelsCard.qml
  screens/market/LadderRow.qml
  screens/market/SessionsCard.qml
  screens/market/CalendarCard.qml
  screens/market/CalendarRow.qml
  screens/market/BackgroundCard.qml
  screens/market/NewsCard.qml
  screens/market/NewsRow.qml
)
# The generated type registrations include each registered header by its bare file name; the
# library is made after the areas are read.
cmake_language(DEFER CALL target_include_directories qm_app PRIVATE ${_market_dir})
