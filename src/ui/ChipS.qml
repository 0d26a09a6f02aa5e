import QtQuick
import Quillowmarsten

// The smaller capsule label: a Pill with tighter numbers.
Pill {
    compact: true
}
