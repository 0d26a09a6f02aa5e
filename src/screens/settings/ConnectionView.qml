import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The connection editor: address, token (always masked), the token header, token deletion,
// save-and-check and the check's result. Every state and text comes from its ConnectionEditor,
// made fresh for each presentation and owned by this view. `title` is what a navigation bar
// above it shows.
Rectangle {
    id: view
    objectName: "ConnectionView"

    property bool firstRun: false
    property ConnectionEditor editor: null
    readonly property string title: editor ? editor.navigationTitle : ""
    // The height that shows everything without scrolling, for a sheet that fits its content.
    readonly property real fitHeight: flick.contentHeight

    color: Theme.background

    Component.onCompleted: {
        editor = App.connectionEditor(firstRun, view)
        editor.appear()
    }

    onVisibleChanged: {
        if (visible && editor)
            editor.appear()
    }

    // Escape closes the header menu when it is open; otherwise it goes on to whatever holds
    // the editor (a sheet closes).
    Keys.onEscapePressed: event => {
        if (headerGroup.menuOpen)
            headerGroup.menuOpen = false
        else
            event.accepted = false
    }

    // Taps that no control takes stop here, not on what lies beneath the editor.
    MouseArea {
        anchors.fill: parent
        onPressed: view.forceActiveFocus()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 30
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 16
            width: flick.width - 32
            topPadding: view.firstRun ? 8 : 0
            spacing: 10
            visible: view.editor !== null

            PlainText {
                width: parent.width
                text: view.editor ? view.editor.heading : ""
                color: Theme.textPrimary
                font.pointSize: Theme.fixedPt(32)
                font.weight: Font.ExtraBold
                wrapMode: Text.WordWrap
            }

            PlainText {
                width: parent.width
                textFormat: Text.StyledText
                text: view.editor ? view.editor.hintRich(Theme.textSecondary, Theme.highlight) : ""
                font.pointSize: Theme.scaledPt(14)
                wrapMode: Text.WordWrap
            }

            SectionTitle {
                width: parent.width
                text: view.editor ? view.editor.addressTitle : ""
            }

            ConnectionField {
                width: parent.width
                symbol: "server.rack"
                label: view.editor ? view.editor.addressTitle : ""
                placeholder: view.editor ? view.editor.addressPlaceholder : ""
                text: view.editor ? view.editor.urlDraft : ""
                input.objectName: "connectionAddressField"
                input.inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                                        | Qt.ImhNoPredictiveText
                onEdited: text => view.editor.urlDraft = text
            }

            SectionTitle {
                width: parent.width
                text: view.editor ? view.editor.tokenTitle : ""
            }

            ConnectionField {
                width: parent.width
                symbol: "key"
                label: view.editor ? view.editor.tokenTitle : ""
                placeholder: view.editor ? view.editor.tokenPlaceholder : ""
                text: view.editor ? view.editor.tokenDraft : ""
                input.objectName: "connectionTokenField"
                input.echoMode: TextInput.Password
                input.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhHiddenText
                                        | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onEdited: text => view.editor.tokenDraft = text

                KitButton {
                    objectName: "connectionPasteButton"
                    width: paste.implicitWidth + 20
                    height: 30
                    radius: height / 2
                    color: Theme.buttonFill

                    Accessible.name: view.editor ? view.editor.pasteButton : ""

                    Row {
                        id: paste
                        anchors.centerIn: parent
                        spacing: 4

                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "doc.on.clipboard"
                            color: Theme.highlight
                            size: Theme.font(13)
                            bold: true
                        }

                        PlainText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: view.editor ? view.editor.pasteButton : ""
                            color: Theme.highlight
                            font.pointSize: Theme.scaledPt(13)
                            font.weight: Font.DemiBold
                        }
                    }

                    onClicked: view.editor.pasteFromClipboard()
                }
            }

            PlainText {
                width: parent.width
                leftPadding: 4
                rightPadding: 4
                text: view.editor ? view.editor.readOnlyNote : ""
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12.5)
                wrapMode: Text.WordWrap
            }

            // The token header, in normal mode only: a row with the current choice that opens
            // the two choices below it.
            Item {
                id: headerGroup
                property alias menuOpen: headerColumn.open
                // The open menu is the topmost layer: Escape must reach the editor first.
                onMenuOpenChanged: {
                    if (menuOpen)
                        view.forceActiveFocus()
                }
                visible: view.editor !== null && !view.editor.firstRun
                width: parent.width
                height: headerBox.height + 6

                Rectangle {
                    id: headerBox
                    objectName: "connectionHeaderRow"
                    y: 6
                    width: parent.width
                    height: headerColumn.implicitHeight + 4
                    radius: 16
                    color: Theme.raised

                    KitChoice {
                        id: headerColumn
                        x: 16
                        y: 2
                        width: parent.width - 32
                        label: view.editor ? view.editor.headerLabel : ""
                        current: view.editor ? view.editor.headerTitle : ""
                        choices: view.editor ? view.editor.headerTitles : []
                        currentIndex: view.editor ? view.editor.headerIndex : -1
                        pointSize: Theme.scaledPt(14)
                        openerName: "connectionHeaderTitle"
                        choiceName: "connectionHeaderChoice"
                        onChosen: index => view.editor.chooseHeaderAt(index)
                    }
                }
            }

            KitButton {
                objectName: "connectionDeleteButton"
                visible: view.editor !== null && view.editor.deleteShown
                width: parent.width
                height: 46
                radius: 14
                color: Theme.card

                Accessible.name: deleteLabel.text

                PlainText {
                    id: deleteLabel
                    anchors.centerIn: parent
                    text: view.editor ? view.editor.deleteButton : ""
                    color: Theme.negative
                    font.pointSize: Theme.scaledPt(15)
                    font.weight: Font.DemiBold
                }

                onClicked: view.editor.deleteToken()
            }

            Row {
                objectName: "connectionChecking"
                visible: view.editor !== null && view.editor.checking
                topPadding: 8
                spacing: 8

                // A spinning arc: the check is running.
                Item {
                    id: arc
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.font(13)
                    height: width

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.color: Theme.alpha(Theme.textSecondary, 0.3)
                        border.width: 2
                    }

                    Rectangle {
                        width: 4
                        height: 4
                        radius: 2
                        x: parent.width / 2 - 2
                        color: Theme.textSecondary
                    }

                    ShownProbe {
                        id: dotShown
                    }

                    RotationAnimator on rotation {
                        running: arc.visible && dotShown.shown
                        from: 0
                        to: 360
                        duration: 900
                        loops: Animation.Infinite
                    }
                }

                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.editor ? view.editor.checkingText : ""
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(13)
                }
            }

            Item {
                visible: view.editor !== null && view.editor.hasCheck
                width: parent.width
                height: checkList.implicitHeight + 6

                ConnectionCheckList {
                    id: checkList
                    objectName: "connectionCheckList"
                    y: 6
                    width: parent.width
                    editor: view.editor
                }
            }

            Item {
                width: parent.width
                height: saveButton.implicitHeight + 14

                ShellButton {
                    id: saveButton
                    objectName: "connectionSaveButton"
                    y: 14
                    width: parent.width
                    implicitHeight: 54
                    title: view.editor ? view.editor.saveButtonTitle : ""
                    enabled: view.editor !== null && !view.editor.saveDisabled
                    onClicked: view.editor.saveAndCheck()
                }
            }
        }
    }

    // A field or button the keyboard reaches below the fold is scrolled into view.
    FocusFollower {
        flickable: flick
        content: column
    }

    Rectangle {
        objectName: "connectionScrollIndicator"
        visible: flick.contentHeight > flick.height
        anchors.right: parent.right
        anchors.rightMargin: 2
        y: flick.visibleArea.yPosition * flick.height
        width: 3
        height: flick.visibleArea.heightRatio * flick.height
        radius: 1.5
        color: Theme.alpha(Theme.textSecondary, 0.5)
    }
}
