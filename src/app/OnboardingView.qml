import QtQuick
import Quillowmarsten

Item {
    objectName: "OnboardingView"
}
