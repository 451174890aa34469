// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Qt 5.15 and Qt 6 do differently, in one place: each function here does on either what
// the game needs, in Qt 6's terms. The rest of the code is written for Qt 6 and calls these
// where the two differ.

#include <QDropEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QPixmap>
#include <QString>
#include <QtGlobal>

// Makes Qt 5 scale windows as Qt 6 does by itself: by the screen's device pixel ratio, also a
// fractional one such as 1.5 as it is, with pictures drawn for that ratio, and on X11 by the
// desktop's Xft.dpi alone, never by the size the monitor reports of itself. platform is the one
// named by QT_QPA_PLATFORM or -platform, empty for the default. Call before the application
// object is made.
void scaleAsQt6(const QString& platform);

// The label's picture; a null pixmap when it has none. Qt 5 hands out a pointer, null then.
inline QPixmap labelPixmap(const QLabel* label)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return label->pixmap(Qt::ReturnByValue);
#else
    return label->pixmap();
#endif
}

// The folder of Qt's own translations (qtbase_ru.qm and the like).
inline QString qtTranslationsPath()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

// Where a drop lands, in the receiving widget's coordinates.
inline QPoint dropPosition(const QDropEvent* event)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return event->pos();
#else
    return event->position().toPoint();
#endif
}
