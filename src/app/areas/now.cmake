# The Now tab: its card presenters, view model and curve item, its QML, and the system-state
# sections and Telegram rows it shares with the settings tab.
include_directories(${QM_SRC_DIR}/screens/now)
foreach(_now_name nowview statuscards waitcard positioncard alltimeblock alltimecurve
                  alltimecurveitem alarmscard riskcard nextsessions alarmssheet nowviewmodel)
  list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/screens/now/${_now_name}.cpp
                             ${QM_SRC_DIR}/screens/now/${_now_name}.h)
endforeach()
foreach(_now_ui telegramstatusview systemsections systemsectionsmodel)
  list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/ui/${_now_ui}.cpp ${QM_SRC_DIR}/ui/${_now_ui}.h)
endforeach()
qm_app_qml(ui/SystemSections.qml ui/TelegramRows.qml)
foreach(_now_qml NowView NowHeader OfflineBanner StatusCard InTradeStatusCard WaitCard
                 PositionCard CompactPositionCard AllPositionsBlock AllTimeBlock AllTimeTile
                 AllTimeCurveCard DailyLimitCard AlarmsCard RiskCard LimitRow NextSessionsCard
                 UpcomingRow AlarmsSheet AlarmRow SystemSheet)
  qm_app_qml(screens/now/${_now_qml}.qml)
endforeach()
