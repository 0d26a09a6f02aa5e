import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Cloudflare Access editor: the explanation, whether a service token is stored, two empty
// fields (the secret masked), save and delete. The stored values are never read back; the
// fields start empty on every presentation.
Rectangle {
    id: view
    objectName: "CloudflareView"
    readonly property CloudflareEditor editor: cf

    color: Theme.background

    CloudflareEditor {
        id: cf
        settings: SettingsStore
    }

    component Field: Rectangle {
        id: box
        property alias input: field
        property string placeholder
        width: parent.width
        height: 48
        radius: 12
        color: Theme.raised

        TextInput {
            id: field
            anchors {
                fill: parent
                leftMargin: 14
                rightMargin: 14
            }
            verticalAlignment: TextInput.AlignVCenter
            color: Theme.textPrimary
            selectionColor: Theme.accent
            selectedTextColor: Theme.textOnAccent
            font.pointSize: Theme.scaledPt(15)
            clip: true
            selectByMouse: true
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            activeFocusOnTab: true
            Accessible.name: box.placeholder

            PlainText {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: field.length === 0
                text: box.placeholder
                color: Theme.muted
                font: field.font
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 10

            // The title stands large over the content, as in the connection editor, so the bar
            // above keeps room for the whole way back.
            PlainText {
                objectName: "cloudflareHeading"
                width: parent.width
                text: cf.title
                color: Theme.textPrimary
                font.pointSize: Theme.fixedPt(32)
                font.weight: Font.ExtraBold
                wrapMode: Text.WordWrap
                // The editor around it is named by it already: a reader hears the title once.
                Accessible.ignored: true
            }

            PlainText {
                width: parent.width
                text: cf.explanation
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
                wrapMode: Text.Wrap
            }

            Group2 {
                width: parent.width

                KVRow {
                    objectName: "cloudflareStatus"
                    width: parent.width
                    k: cf.statusKey
                    v: cf.status.text
                    vColor: Theme.tone(cf.status.tone)
                    last: true
                }
            }

            Field {
                placeholder: cf.idPlaceholder
                input.objectName: "cloudflareIdField"
                input.text: cf.idDraft
                input.onTextEdited: cf.idDraft = input.text
            }

            Field {
                placeholder: cf.secretPlaceholder
                input.objectName: "cloudflareSecretField"
                input.text: cf.secretDraft
                input.echoMode: TextInput.Password
                input.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhHiddenText
                                        | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                input.onTextEdited: cf.secretDraft = input.text
            }

            KitButton {
                objectName: "cloudflareSave"
                width: parent.width
                height: 48
                radius: 14
                color: Theme.accent
                enabled: cf.saveEnabled
                opacity: enabled ? 1 : 0.45

                Accessible.name: cf.saveTitle

                PlainText {
                    anchors.centerIn: parent
                    text: cf.saveTitle
                    color: Theme.textOnAccent
                    font.pointSize: Theme.scaledPt(16)
                    font.weight: Font.DemiBold
                }

                onClicked: cf.save()
            }

            KitButton {
                objectName: "cloudflareDelete"
                visible: cf.deleteShown
                width: parent.width
                height: 46
                radius: 14
                color: Theme.card

                Accessible.name: cf.deleteTitle

                PlainText {
                    anchors.centerIn: parent
                    text: cf.deleteTitle
                    color: Theme.negative
                    font.pointSize: Theme.scaledPt(15)
                    font.weight: Font.DemiBold
                }

                onClicked: cf.remove()
            }
        }
    }

    // A field or button the keyboard reaches below the fold is scrolled into view.
    FocusFollower {
        flickable: flick
        content: column
    }
}
