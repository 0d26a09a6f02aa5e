# The Journal tab: the bot's feed in its window, the runs by day and the run-file sheet.
set(_journal_dir ${QM_SRC_DIR}/screens/journal)
foreach(_journal_name journalview feedwindow runrow runsheet journalviewmodel)
  list(APPEND QM_APP_SOURCES ${_journal_dir}/${_journal_name}.cpp
                             ${_journal_dir}/${_journal_name}.h)
endforeach()
list(APPEND QM_APP_SOURCES ${_journal_dir}/rowlist.h)
qm_app_qml(
  screens/journal/JournalView.qml
  screens/journal/FeedWindowView.qml
  screens/journal/FeedRowView.qml
  screens/journal/RunDayGroup.qml
  screens/journal/RunRowView.qml
  screens/journal/RunSheetContent.qml
)
# The generated type registrations include the view model's header by its bare name.
cmake_language(DEFER CALL target_include_directories qm_app PRIVATE ${_journal_dir})
