// The Market tab's QML behaviour: every tst_*.qml beside this file, each in its own engine with a
// fresh application object from the shared rig's `Rig` singleton.
#include "quickrig.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

QUICK_TEST_MAIN_WITH_SETUP(market_qml, QuickRigSetup)
