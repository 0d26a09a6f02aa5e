qm_app_qml(ui/SheetScaffold.qml ui/PullToRefresh.qml ui/OfflineOrLoading.qml)
