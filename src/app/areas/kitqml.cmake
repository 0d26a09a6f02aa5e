# The kit's QML components and the icons.
list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/ui/symbolicon.cpp ${QM_SRC_DIR}/ui/symbolicon.h)
list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/ui/symbolpaths.cpp ${QM_SRC_DIR}/ui/symbolpaths.h)
foreach(_kitqml_name kit livepillmodel instrumentviewmodel waitpricelinemodel waitminitrackview
                     stoptargetbarview hairline kitfont
                     softshadow)
  list(APPEND QM_APP_SOURCES ${QM_SRC_DIR}/ui/${_kitqml_name}.cpp ${QM_SRC_DIR}/ui/${_kitqml_name}.h)
endforeach()
foreach(_kitqml_qml Card CardHeader MoreLabel SectionTitle Pill ChipS Tag LivePill DirBadge
                    EqualHeightRow StatTile Segmented GaugeBar Pips Banner KVRow Group2 LargeTitle
                    SheetHeader EmptyCard BotText StopTargetBar ExitChip WaitPriceLine
                    LastTradeLine InstTag InstrumentSegment InstrumentPickCard
                    InstrumentBreakdownCard)
  qm_app_qml(ui/${_kitqml_qml}.qml)
endforeach()
