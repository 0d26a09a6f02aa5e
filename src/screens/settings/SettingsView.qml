import QtQuick
import Quillowmarsten

// The Settings tab: connection, tutorial entry, theme, refresh intervals, app lock, the bot's
// state, data freshness, Telegram, Cloudflare Access, the connection check and the about card.
// The connection and Cloudflare Access editors open over the page from their rows; the view
// model keeps the check's result and the lock note while the tab is hidden.
TabPage {
    id: screen
    objectName: "settingsView"
    tab: MainTab.More
    scrollerName: "settingsScroller"
    viewModel: vm
    spacing: 10
    // Hidden under an editor that covers it, as a page under a pushed one.
    covered: connectionEditor.covers || cloudflareEditor.covers

    SettingsViewModel {
        id: vm
        objectName: "settingsViewModel"
        store: DashboardStore
        app: App
        active: screen.active
    }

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
                text: vm.texts.token
                value: vm.token.text
                valueColor: Theme.tone(vm.token.tone)
                onClicked: connectionEditor.open = true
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

            LinkRow {
                objectName: "settingsTutorialRow"
                TutorialAnchor.id: "settings.learn"
                width: parent.width
                spacing: 12
                symbol: "book.closed"
                text: vm.texts.tutorial
                sub: vm.texts.tutorialSub
                last: true
                Accessible.name: vm.texts.tutorialAccessible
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
            // Why the lock did not go on shows with the switch the focus comes back to.
            FocusReveal.hint: lockNote

            KitFormRow {
                width: parent.width
                label: vm.lockTitle

                KitSwitch {
                    objectName: "settingsLockSwitch"
                    value: vm.lockOn
                    onTurned: {
                        // The password prompt gives the focus back to what held it, and the
                        // note under the switch shows with it: a tap gives it no focus of its
                        // own, so it takes it here, without a ring or a scroll.
                        if (!activeFocus)
                            forceActiveFocus(Qt.MouseFocusReason)
                        vm.setAppLock(!vm.lockOn)
                    }
                }
            }
        }

        PlainText {
            id: lockNote
            objectName: "settingsLockNote"
            width: parent.width
            leftPadding: 4
            rightPadding: 4
            text: vm.lockNote.text
            color: Theme.tone(vm.lockNote.tone)
            font.pointSize: Theme.scaledPt(12)
            wrapMode: Text.Wrap
            // Why the lock did not go on (a wrong password) is told to a reader once per
            // attempt, as a notification named by the note, as the password prompt goes.
            Accessible.role: vm.lockFailed ? Accessible.Notification : Accessible.StaticText
            Accessible.name: text

            Connections {
                target: vm
                function onLockFailureGiven() {
                    Kit.announce(lockNote)
                }
            }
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
                text: "Cloudflare Access"
                value: vm.cloudflare
                onClicked: cloudflareEditor.open = true
            }

            LinkRow {
                objectName: "settingsCheckButton"
                width: parent.width
                spacing: 10
                enabled: !vm.checking
                text: vm.texts.check
                actionSymbol: "arrow.clockwise"
                busy: vm.checking
                last: true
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

    sheets: [
        SettingsEditor {
            id: connectionEditor
            objectName: "settingsConnectionEditor"
            tabShown: screen.active
            width: screen.width
            height: screen.height
            backTitle: vm.texts.title
            title: (connectionEditor.item as ConnectionView)?.title ?? ""
            view: ConnectionView {}
        },
        SettingsEditor {
            id: cloudflareEditor
            objectName: "settingsCloudflareEditor"
            tabShown: screen.active
            width: screen.width
            height: screen.height
            backTitle: vm.texts.title
            // The editor shows its title large in its content.
            title: ""
            Accessible.name: (cloudflareEditor.item as CloudflareView)?.editor.title ?? ""
            view: CloudflareView {}
        }
    ]
}
