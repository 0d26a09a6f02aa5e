import QtQuick
import Quillowmarsten

Item {
    objectName: "AccessDeniedView"
}
