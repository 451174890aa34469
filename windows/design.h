#pragma once

class QWidget;

// Finishes a window built by uic with what a Designer form cannot store by itself, read
// from the form's own dynamic properties and settings:
// - "designPos" (QPoint): the window's place on the screen;
// - "clientSize" (QSize): the client area; a main window adds its menu bar above it, a
//   tool window gets exactly this fixed size;
// - fonts given in points become pixel sizes at the 96 dpi the forms are drawn for, so the
//   fixed layout holds on screens with another dpi;
// - labels with "autoSize" set shrink to their text, anchored at their top-left corner;
// - tables with "columnWidths" (a string of widths) get those column widths.
// The window background becomes the palette's tooltip colour.
void applyDesign(QWidget* window);

// Gives every label that names a picture in its dynamic property "photo" (a resource path)
// that picture, unless it has one already. Windows that stay hidden at start-up call it when
// they are shown, so that their photos are not decoded before anyone looks at them.
void loadPhotos(QWidget* window);
