// The shell's numbered bitmap and icon resources, kept as files in resources/.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tarvolex::ide {

inline constexpr int IDR_MAINFRAME = 128;   // the application icon
inline constexpr int IDB_SPLASH = 169;      // the splash window's bitmap
inline constexpr int IDB_ICON_STRIP = 140;  // the panels' 16-pixel images, pure green transparent
inline constexpr int IDI_OPEN_FILES = 3001;  // the 16-pixel icon of "Open Files"
inline constexpr int IDB_FONT_TYPES = 3018;  // the font list's 12-pixel type images, white transparent

// The bitmap of the id; a null pixmap for an unknown id.
QPixmap LoadBitmapResource(int id);
// The icon of the id; a null icon for an unknown id.
QIcon LoadIconResource(int id);
// Image index of the icon strip (bitmap 140) with its pure green made transparent; a null
// icon for an index outside the strip.
QIcon IconStripImage(int index);

}  // namespace tarvolex::ide
