// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtcompat.h"

#include <QGuiApplication>

#ifdef HANOI_QT5_X11
#include <QByteArray>
#include <QList>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Whether the X server's resources hold a positive Xft.dpi, as a desktop sets it for its
// programs to scale by: read as Qt reads it, from the first screen's root window.
bool xftDpiIsSet()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool set = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // The length is counted in 32-bit units: up to 4 MiB of resources.
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, false, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
            const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply)),
                xcb_get_property_value_length(reply));
            std::free(reply);
            const QByteArray key = QByteArrayLiteral("Xft.dpi:");
            for (const QByteArray& line : resources.split('\n')) {
                if (line.startsWith(key) && line.mid(key.size()).trimmed().toInt() > 0)
                    set = true;
            }
        }
    }
    xcb_disconnect(connection);
    return set;
}

} // namespace
#endif

void scaleAsQt6([[maybe_unused]] const QString& platform)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#ifdef HANOI_QT5_X11
    // Where an X desktop sets no Xft.dpi, and on the offscreen platform, Qt 5 takes the dpi the
    // screen reports of itself, and would scale the fixed layout by such factors as 0.95 or 1.04,
    // blurring every picture; Qt 6 takes 96 dpi there, and so does Qt 5 when told. A
    // QT_FONT_DPI of the user's own still decides.
    const bool x11 = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
    if (!qEnvironmentVariableIsSet("QT_FONT_DPI") && !(x11 && xftDpiIsSet()))
        qputenv("QT_FONT_DPI", "96");
#endif
#endif
}
