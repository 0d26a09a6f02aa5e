#pragma once

#include <QString>

// The kit's one typeface, bundled with the app (Inter, with full Cyrillic) so every machine
// draws the same widths the layouts were made for.
namespace KitFont {

// The family every text of the app is drawn in.
QString family();

// Registers the bundled faces and makes the family the application's default font. Call once
// the QGuiApplication exists and before any view is built; false when a face could not be read.
bool install();

} // namespace KitFont
