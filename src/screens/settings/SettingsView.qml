import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillowmarsten

// The Settings tab: connection, tutorial entry, theme, refresh intervals, app lock, the bot's
// state, data freshness, Telegram, Cloudflare Access, the connection check and the about card.
// The editors are pushed onto the tab's own stack; the view model keeps the check's result and
// the lock note while the tab is hidden.
Rectangle {
    id: screen
    objectName: "settingsView"
    property int tick: 0
    readonly property SettingsViewModel viewModel: vm
    readonly property alias stack: stack

    color: Theme.background


    SettingsViewModel {
        id: vm
        objectName: "settingsViewModel"
        store: DashboardStore
        app: App
        // A hidden tab gets −1 from the container: no work until it is shown again.
        active: screen.tick >= 0
    }

    StackView {
        id: stack
        objectName: "settingsStack"
        anchors.fill: parent
        initialItem: mainPage
        focus: true

        Keys.onEscapePressed: event => {
            if (stack.depth > 1)
                stack.pop()
            else
                event.accepted = false
        }
    }

    // A pushed editor under a bar with the way back and its title.
    component EditorPage: Rectangle {
        id: editorPage
        property string title
        default property alias content: body.data
        color: Theme.background

        Item {
            id: bar
            width: parent.width
            height: 44

            Row {
                id: back
                objectName: "settingsBack"
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                spacing: 2

                Accessible.role: Accessible.Button
                Accessible.name: backText.text
                Accessible.onPressAction: stack.pop()

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.left"
                    color: Theme.accent
                    size: Theme.font(17)
                    bold: true
                }

                Text {
                    id: backText
                    // A title too long to sit centred beside it keeps only the chevron.
                    visible: bar.width >= titleText.implicitWidth
                             + 2 * (backMetrics.advanceWidth + 40)
                    anchors.verticalCenter: parent.verticalCenter
                    text: vm.texts.title
                    color: Theme.accent
                    font.pointSize: Theme.scaledPt(16)
                }

                TapHandler {
                    onTapped: stack.pop()
                }
            }

            TextMetrics {
                id: backMetrics
                font: backText.font
                text: backText.text
            }

            // Centred while it fits beside the way back, else right after it.
            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                x: Math.max(back.x + back.width + 12, (parent.width - implicitWidth) / 2)
                width: Math.min(implicitWidth, parent.width - x - 16)
                text: editorPage.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(16)
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
        }

        Item {
            id: body
            anchors {
                top: bar.bottom
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
        }
    }

    Component {
        id: connectionPage
        EditorPage {
            objectName: "settingsConnectionPage"
            title: connection.title

            ConnectionView {
                id: connection
                anchors.fill: parent
            }
        }
    }

    Component {
        id: cloudflarePage
        EditorPage {
            objectName: "settingsCloudflarePage"
            title: cloudflare.editor.title

            CloudflareView {
                id: cloudflare
                anchors.fill: parent
            }
        }
    }

    Component {
        id: mainPage

        Rectangle {
            color: Theme.background

            Flickable {
                id: scroller
                objectName: "settingsScroller"
                anchors.fill: parent
                contentWidth: width
                contentHeight: column.implicitHeight + 24

                ScrollIndicator.vertical: ScrollIndicator {}

                TutorialScroller {
                    tab: 5
                    flickable: scroller
                }

                Column {
                    id: column
                    x: 16
                    width: scroller.width - 32
                    spacing: 10

                    LargeTitle {
                        width: parent.width
                        title: vm.texts.title
                        sub: vm.texts.subtitle
                    }

                    // Connection.
                    Column {
                        TutorialAnchor.id: "settings.connection"
                        width: parent.width
                        spacing: 10

                        SectionTitle {
                            width: parent.width
                            text: vm.texts.connection
                        }

                        Group2 {
                            width: parent.width

                            KVRow {
                                objectName: "settingsAddress"
                                width: parent.width
                                k: vm.texts.address
                                v: vm.address
                            }

                            LinkRow {
                                objectName: "settingsTokenRow"
                                width: parent.width
                                k: vm.texts.token
                                v: vm.token.text
                                vColor: Theme.tone(vm.token.tone)
                                onTapped: stack.push(connectionPage)
                            }

                            KVRow {
                                objectName: "settingsStatus"
                                width: parent.width
                                k: vm.texts.status
                                v: vm.status.text
                                vColor: Theme.tone(vm.status.tone)
                                last: true
                            }
                        }
                    }

                    // Help.
                    Column {
                        width: parent.width
                        spacing: 10

                        SectionTitle {
                            width: parent.width
                            text: vm.texts.help
                        }

                        Group2 {
                            width: parent.width

                            Item {
                                objectName: "settingsTutorialRow"
                                TutorialAnchor.id: "settings.learn"
                                width: parent.width
                                height: Math.max(52, learnRow.implicitHeight + 12)

                                Accessible.role: Accessible.Button
                                Accessible.name: vm.texts.tutorialAccessible
                                Accessible.onPressAction: vm.openTutorial()

                                RowLayout {
                                    id: learnRow
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width
                                    spacing: 12

                                    SymbolIcon {
                                        Layout.preferredWidth: 22
                                        name: "book.closed"
                                        color: Theme.accent
                                        size: Theme.font(15)
                                        bold: true
                                    }

                                    Column {
                                        Layout.fillWidth: true
                                        spacing: 1

                                        Text {
                                            width: parent.width
                                            text: vm.texts.tutorial
                                            color: Theme.textPrimary
                                            font.pointSize: Theme.scaledPt(15)
                                            wrapMode: Text.Wrap
                                        }

                                        Text {
                                            width: parent.width
                                            text: vm.texts.tutorialSub
                                            color: Theme.muted
                                            font.pointSize: Theme.scaledPt(12)
                                            wrapMode: Text.Wrap
                                        }
                                    }

                                    SymbolIcon {
                                        name: "chevron.right"
                                        color: Theme.muted
                                        size: Theme.font(12)
                                        bold: true
                                    }
                                }

                                TapHandler {
                                    onTapped: vm.openTutorial()
                                }
                            }
                        }
                    }

                    // Appearance.
                    SectionTitle {
                        width: parent.width
                        text: vm.texts.appearance
                    }

                    ThemePicker {
                        objectName: "settings.theme"
                        TutorialAnchor.id: "settings.theme"
                        width: parent.width
                        rows: vm.themes
                        onChosen: raw => vm.chooseTheme(raw)
                    }

                    // Refresh.
                    Column {
                        TutorialAnchor.id: "settings.refresh"
                        width: parent.width
                        spacing: 10

                        SectionTitle {
                            width: parent.width
                            text: vm.texts.refresh
                        }

                        Group2 {
                            id: refreshGroup
                            property bool menuOpen: false
                            width: parent.width

                            Item {
                                width: parent.width
                                height: Math.max(44, intervalRow.implicitHeight + 8)

                                RowLayout {
                                    id: intervalRow
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width
                                    spacing: 10

                                    Text {
                                        Layout.fillWidth: true
                                        text: vm.texts.botData
                                        color: Theme.textSecondary
                                        font.pointSize: Theme.scaledPt(15)
                                        wrapMode: Text.Wrap
                                    }

                                    Row {
                                        objectName: "settingsInterval"
                                        spacing: 4

                                        Accessible.role: Accessible.ComboBox
                                        Accessible.name: intervalText.text

                                        Text {
                                            id: intervalText
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: vm.interval
                                            color: Theme.textPrimary
                                            font.pointSize: Theme.scaledPt(15)
                                            font.weight: Font.DemiBold
                                        }

                                        SymbolIcon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: "chevron.up.chevron.down"
                                            color: Theme.muted
                                            size: Theme.font(11)
                                            bold: true
                                        }

                                        TapHandler {
                                            onTapped: refreshGroup.menuOpen = !refreshGroup.menuOpen
                                        }
                                    }
                                }
                            }

                            // The menu's choices, open under the row.
                            Repeater {
                                model: refreshGroup.menuOpen ? vm.pollChoices : []
                                delegate: Column {
                                    id: choice
                                    required property int index
                                    required property var modelData
                                    readonly property string title: modelData.title
                                    objectName: "settingsIntervalChoice" + index
                                    width: parent.width

                                    Accessible.role: Accessible.MenuItem
                                    Accessible.name: title

                                    Hairline {
                                        width: parent.width
                                    }

                                    Text {
                                        width: parent.width
                                        height: 44
                                        verticalAlignment: Text.AlignVCenter
                                        horizontalAlignment: Text.AlignRight
                                        text: choice.title
                                        color: choice.modelData.seconds === vm.pollSeconds
                                               ? Theme.accent : Theme.textPrimary
                                        font.pointSize: Theme.scaledPt(15)
                                    }

                                    TapHandler {
                                        // Closing the menu destroys this row: choose first.
                                        onTapped: {
                                            vm.setPollSeconds(choice.modelData.seconds)
                                            refreshGroup.menuOpen = false
                                        }
                                    }
                                }
                            }

                            Hairline {
                                width: parent.width
                            }

                            Repeater {
                                model: vm.refreshRows
                                delegate: KVRow {
                                    required property var modelData
                                    width: parent.width
                                    k: modelData.key
                                    v: modelData.value
                                    last: modelData.last
                                }
                            }
                        }
                    }

                    // App lock.
                    Column {
                        objectName: "settings.lock"
                        TutorialAnchor.id: "settings.lock"
                        width: parent.width
                        spacing: 10

                        SectionTitle {
                            width: parent.width
                            text: vm.texts.protection
                        }

                        Group2 {
                            width: parent.width

                            Item {
                                width: parent.width
                                height: Math.max(44, lockRow.implicitHeight + 8)

                                RowLayout {
                                    id: lockRow
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width
                                    spacing: 10

                                    Text {
                                        Layout.fillWidth: true
                                        text: vm.lockTitle
                                        color: Theme.textPrimary
                                        font.pointSize: Theme.scaledPt(15)
                                        wrapMode: Text.Wrap
                                    }

                                    LockSwitch {
                                        objectName: "settingsLockSwitch"
                                        checked: vm.lockOn
                                        onToggled: vm.setAppLock(!vm.lockOn)
                                    }
                                }
                            }
                        }

                        Text {
                            objectName: "settingsLockNote"
                            width: parent.width
                            leftPadding: 4
                            rightPadding: 4
                            text: vm.lockNote.text
                            color: Theme.tone(vm.lockNote.tone)
                            font.pointSize: Theme.scaledPt(12)
                            wrapMode: Text.Wrap
                        }
                    }

                    // The bot's state.
                    SectionTitle {
                        width: parent.width
                        text: vm.texts.botState
                    }

                    SystemSections {
                        width: parent.width
                        showTelegram: false
                        active: screen.tick >= 0
                    }

                    // Data freshness.
                    Column {
                        width: parent.width
                        spacing: 10

                        SectionTitle {
                            width: parent.width
                            text: vm.texts.freshness
                        }

                        Group2 {
                            objectName: "settingsFreshness"
                            width: parent.width

                            Repeater {
                                model: vm.freshRows
                                delegate: FreshRow {
                                    required property var modelData
                                    width: parent.width
                                    row: modelData
                                    dotColor: Theme.tone(modelData.dot)
                                }
                            }
                        }
                    }

                    // Telegram.
                    Column {
                        width: parent.width
                        spacing: 10

                        SectionTitle {
                            width: parent.width
                            text: vm.texts.telegram
                        }

                        TelegramRows {
                            width: parent.width
                        }

                        Repeater {
                            model: vm.texts.telegramNotes
                            delegate: Text {
                                required property string modelData
                                width: parent.width
                                leftPadding: 4
                                rightPadding: 4
                                text: modelData
                                color: Theme.muted
                                font.pointSize: Theme.scaledPt(12)
                                wrapMode: Text.Wrap
                            }
                        }
                    }

                    // More.
                    Column {
                        width: parent.width
                        spacing: 10

                        SectionTitle {
                            width: parent.width
                            text: vm.texts.more
                        }

                        Group2 {
                            width: parent.width

                            LinkRow {
                                objectName: "settingsCloudflareRow"
                                width: parent.width
                                k: "Cloudflare Access"
                                v: vm.cloudflare
                                onTapped: stack.push(cloudflarePage)
                            }

                            Item {
                                objectName: "settingsCheckButton"
                                width: parent.width
                                height: Math.max(44, checkRow.implicitHeight + 8)
                                enabled: !vm.checking

                                Accessible.role: Accessible.Button
                                Accessible.name: vm.texts.check
                                Accessible.onPressAction: vm.runConnectionCheck()

                                RowLayout {
                                    id: checkRow
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width
                                    spacing: 10

                                    Text {
                                        Layout.fillWidth: true
                                        text: vm.texts.check
                                        color: Theme.textPrimary
                                        opacity: vm.checking ? 0.5 : 1
                                        font.pointSize: Theme.scaledPt(15)
                                        wrapMode: Text.Wrap
                                    }

                                    ActivityIndicator {
                                        objectName: "settingsCheckSpinner"
                                        visible: vm.checking
                                        running: visible
                                        size: Theme.font(15)
                                    }

                                    SymbolIcon {
                                        visible: !vm.checking
                                        name: "arrow.clockwise"
                                        color: Theme.accent
                                        size: Theme.font(15)
                                        bold: true
                                    }
                                }

                                TapHandler {
                                    onTapped: vm.runConnectionCheck()
                                }
                            }
                        }
                    }

                    ConnectionCheckList {
                        objectName: "settingsCheckList"
                        visible: vm.hasCheck
                        width: parent.width
                        model: vm.checkRows
                    }

                    // About.
                    Column {
                        width: parent.width
                        spacing: 10

                        SectionTitle {
                            width: parent.width
                            text: vm.texts.about
                        }

                        Group2 {
                            width: parent.width

                            KVRow {
                                objectName: "settingsVersion"
                                width: parent.width
                                k: vm.texts.version
                                v: vm.version
                            }

                            KVRow {
                                width: parent.width
                                k: vm.texts.time
                                v: vm.texts.timeValue
                            }

                            KVRow {
                                width: parent.width
                                k: vm.texts.mode
                                v: vm.texts.modeValue
                                vColor: Theme.positive
                                last: true
                            }
                        }

                        Text {
                            objectName: "settingsAboutNote"
                            width: parent.width
                            topPadding: 6
                            text: vm.texts.aboutNote
                            color: Theme.muted
                            font.pointSize: Theme.scaledPt(12)
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            PullToRefresh {
                flickable: scroller
            }
        }
    }
}
