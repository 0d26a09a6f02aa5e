import QtQuick
import Quillowmarsten

Rectangle {
    property AppLock lock
    objectName: "LockCover"
    color: Theme.background
}
