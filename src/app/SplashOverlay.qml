import QtQuick
import Quillowmarsten

Item {
    objectName: "SplashOverlay"
}
