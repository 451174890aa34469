// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

class QString;
class QWidget;

// Finishes a window built by uic with what a Designer form cannot store by itself, read
// from the form's own dynamic properties and settings:
// - "designPos" (QPoint): the window's place on the screen, kept whenever the window fits
//   inside the screen's available area there; each showing moves it the least that does;
// - "clientSize" (QSize): the client area; a main window adds its menu bar above it, a
//   tool window gets exactly this fixed size;
// - fonts take the platform's name for their family (platformFontFamily), and those given in
//   points become pixel sizes at the 96 dpi the forms are drawn for, so the fixed layout
//   holds on screens with another dpi;
// - tables with "columnWidths" (a string of widths) get those column widths.
// The window background becomes the palette's tooltip colour. Every text box of the application
// is guarded from then on (textguard.h).
// Labels that only matter on screen are finished as the window is shown, so that windows kept
// hidden at start-up load no font or picture for them before anyone looks at them:
// - "autoSize": the label shrinks to its text, anchored at its top-left corner;
// - "picture" (a resource path): the label gets that picture, once, drawn for its screen.
void applyDesign(QWidget* window);

// The family a form's font names, as this platform has it. The forms are drawn in Arial, which
// Linux has as its metric twin Liberation Sans: asked for Arial, Qt's font database finds no
// such family and sends every lookup through fontconfig's substitution, to draw the very same
// glyphs. Other families, and Arial where the system has it, are returned unchanged.
QString platformFontFamily(const QString& family);

// From now on, a font set on the window itself takes the platform's name for its family as
// soon as it is set. Called before uic builds the form, whose widgets measure their text as
// they are built: they then never look up a family the platform does not have.
void usePlatformFontFamily(QWidget* window);

// A picture for a screen with devicePixelRatio device pixels to the pixel: where that is more
// than one and a drawing twice as fine sits beside the picture ("name@2x.png"), that drawing,
// so that shapes keep sharp edges instead of being stretched and blurred.
QPixmap screenPicture(const QString& path, qreal devicePixelRatio);
