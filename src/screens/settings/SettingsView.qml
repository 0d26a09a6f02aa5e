pragma ComponentBehavior: Bound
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
    // False while the tab is hidden: the view model then does no work until shown again.
    property bool active: true
    readonly property SettingsViewModel viewModel: vm
    readonly property int tab: MainTab.More
    readonly property alias stack: stack

    color: Theme.background


    SettingsViewModel {
        id: vm
        objectName: "settingsViewModel"
        store: DashboardStore
        app: App
        active: screen.active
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

            KitButton {
                id: back
                objectName: "settingsBack"
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                implicitWidth: backRow.implicitWidth
                implicitHeight: bar.height
                radius: 8
                Accessible.name: backText.text
                onClicked: stack.pop()

                Row {
                    id: backRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.left"
                        color: Theme.accent
                        size: Theme.font(17)
                        bold: true
                    }

                    PlainText {
                        id: backText
                        // A title too long to sit centred beside it keeps only the chevron.
                        visible: bar.width >= titleText.implicitWidth
                                 + 2 * (backMetrics.advanceWidth + 40)
                        anchors.verticalCenter: parent.verticalCenter
                        text: vm.texts.title
                        color: Theme.accent
                        font.pointSize: Theme.scaledPt(16)
                    }
                }
            }

            TextMetrics {
                id: backMetrics
                font: backText.font
                text: backText.text
            }

            // Centred while it fits beside the way back, else right after it.
            PlainText {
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
            // The editor shows its title large in its content.
            title: ""

            CloudflareView {
                id: cloudflare
                anchors.fill: parent
            }
        }
    }

    // The tab's own page, under the editors pushed onto the stack.
    Component {
        id: mainPage

        TabPage {
            active: screen.active
            viewModel: vm
            tab: screen.tab
            scrollerName: "settingsScroller"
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

                    KitButton {
                        objectName: "settingsTutorialRow"
                        TutorialAnchor.id: "settings.learn"
                        width: parent.width
                        height: Math.max(52, learnRow.implicitHeight + 12)

                        Accessible.name: vm.texts.tutorialAccessible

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

                                PlainText {
                                    width: parent.width
                                    text: vm.texts.tutorial
                                    color: Theme.textPrimary
                                    font.pointSize: Theme.scaledPt(15)
                                    wrapMode: Text.Wrap
                                }

                                PlainText {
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

                        onClicked: vm.openTutorial()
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
                    width: parent.width

                    KitChoice {
                        width: parent.width
                        label: vm.texts.botData
                        current: vm.interval
                        choices: vm.pollTitles
                        currentIndex: vm.pollIndex
                        openerName: "settingsInterval"
                        choiceName: "settingsIntervalChoice"
                        onChosen: index => vm.choosePoll(index)
                    }

                    Hairline {
                        width: parent.width
                    }

                    Repeater {
                        model: vm.refreshRows
                        delegate: KVRow {
                            required property var row
                            width: parent.width
                            k: row.key
                            v: row.value
                            last: row.last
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

                    KitFormRow {
                        width: parent.width
                        label: vm.lockTitle

                        KitSwitch {
                            objectName: "settingsLockSwitch"
                            value: vm.lockOn
                            onTurned: vm.setAppLock(!vm.lockOn)
                        }
                    }
                }

                PlainText {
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
                active: screen.active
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
                                    required row
                            width: parent.width
                            dotColor: Theme.tone(row.dot)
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
                    delegate: PlainText {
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

                    KitButton {
                        objectName: "settingsCheckButton"
                        width: parent.width
                        height: Math.max(44, checkRow.implicitHeight + 8)
                        enabled: !vm.checking

                        Accessible.name: vm.texts.check

                        RowLayout {
                            id: checkRow
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            spacing: 10

                            PlainText {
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

                        onClicked: vm.runConnectionCheck()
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

                PlainText {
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
}
