import QtQuick
import Quillowmarsten

// Stand-in for the shared pull-to-refresh control until it lands.
Item {
    property Flickable flickable
}
