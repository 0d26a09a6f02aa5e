// What a screen reader on the desktop's bus is told: every tst_*.qml beside this file, with the
// shared rig, in a process where nothing handled an accessibility event before.
#include "quickrig.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

QUICK_TEST_MAIN_WITH_SETUP(qml_readerbus, QuickRigSetup)
