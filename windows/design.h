#pragma once

class QWidget;

// Finishes a window built by uic with what a Designer form cannot store by itself, read
// from the form's own dynamic properties and settings:
// - "designPos" (QPoint): the window's place on the screen;
// - "clientSize" (QSize): the client area; a main window adds its menu bar above it, a
//   tool window gets exactly this fixed size;
// - fonts given in points become pixel sizes at the 96 dpi the forms are drawn for, so the
//   fixed layout holds on screens with another dpi;
// - tables with "columnWidths" (a string of widths) get those column widths.
// The window background becomes the palette's tooltip colour.
// Labels that only matter on screen are finished as the window is shown, so that windows kept
// hidden at start-up load no font or picture for them before anyone looks at them:
// - "autoSize": the label shrinks to its text, anchored at its top-left corner;
// - "photo" (a resource path): the label gets that picture, once.
void applyDesign(QWidget* window);
