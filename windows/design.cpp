// SPDX-License-Identifier: GPL-3.0-or-later
#include "design.h"

#include "qtcompat.h"
#include "textguard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTableView>

namespace {

constexpr qreal designDpi = 96.0;

void pinFontToPixels(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    font.setFamily(platformFontFamily(font.family()));
    if (font.pointSizeF() > 0)
        font.setPixelSize(qRound(font.pointSizeF() * designDpi / 72.0));
    widget->setFont(font);
}

void applyColumnWidths(QTableView* table)
{
    const auto widths = table->property("columnWidths").toString().split(u' ', Qt::SkipEmptyParts);
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths[column].toInt());
}

void prepareToShow(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Windows owned by this one, still hidden, wait for their own showing.
        if (label->window() != window)
            continue;
        if (label->property("autoSize").toBool())
            label->resize(label->sizeHint());
        const QString picture = label->property("picture").toString();
        if (!picture.isEmpty() && labelPixmap(label).isNull()) {
            // The ratio as it is: Qt 5's devicePixelRatio() cuts 1.5 down to 1.
            label->setPixmap(screenPicture(picture, label->devicePixelRatioF()));
        }
    }
}

// A main window's client area below its menu bar takes the designed size. The menu bar's height
// is final only once the style has polished it, as it has when the window is first shown: on
// Windows the system's menu font makes it a pixel taller than before. So this runs both before
// the window exists, to place it, and at its first showing.
void fitClientArea(QMainWindow* main, const QSize& client)
{
    // The main window's layout gives the menu bar its height for the window's width.
    const int menuBar = main->menuBar()->heightForWidth(client.width());
    const QSize designed(client.width(),
        client.height() + (menuBar > 0 ? menuBar : main->menuBar()->sizeHint().height()));
    // The window may grow (the layout stays where it is), never shrink: every control stays in
    // sight.
    main->setMinimumSize(designed);
    main->resize(designed);
}

// At its first showing.
void fitClientAreaOnce(QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    const QSize client = window->property("clientSize").toSize();
    if (!main || !client.isValid() || main->property("clientAreaFitted").toBool())
        return;
    main->setProperty("clientAreaFitted", true);
    fitClientArea(main, client);
}

// A window that would stand partly outside its screen's available area, as a large scale factor
// makes it, moves the least that brings it inside; one larger than the area takes the area's
// top-left corner, so that its title bar and menu stay within reach.
void keepOnScreen(QWidget* window)
{
    const QRect frame = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = window->screen();
    const QRect area = screen->availableGeometry();
    QPoint place = frame.topLeft();
    place.setX(qMax(area.left(), qMin(place.x(), area.right() + 1 - frame.width())));
    place.setY(qMax(area.top(), qMin(place.y(), area.bottom() + 1 - frame.height())));
    if (place != frame.topLeft())
        window->move(place);
}

// Lives as a child of the window it watches.
class ShowWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && event->type() == QEvent::Show) {
            prepareToShow(window);
            fitClientAreaOnce(window);
            keepOnScreen(window);
        }
        return false;
    }
};

// Lives as a child of the window it watches. Setting the renamed font sends one more
// FontChange, which finds the family already right.
class FontFamilyWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || event->type() != QEvent::FontChange)
            return false;
        QFont font = window->font();
        const QString family = platformFontFamily(font.family());
        if (family != font.family()) {
            font.setFamily(family);
            window->setFont(font);
        }
        return false;
    }
};

} // namespace

void usePlatformFontFamily(QWidget* window)
{
    window->installEventFilter(new FontFamilyWatcher(window));
}

QString platformFontFamily(const QString& family)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (family == QLatin1String("Arial"))
        return QStringLiteral("Liberation Sans");
#endif
    return family;
}

QPixmap screenPicture(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        // "ring4.png" is drawn twice as fine in "ring4@2x.png".
        const int dot = path.lastIndexOf(u'.');
        QPixmap fine(path.left(dot) + QLatin1String("@2x") + path.mid(dot));
        if (!fine.isNull()) {
            fine.setDevicePixelRatio(2);
            return fine;
        }
    }
    return QPixmap(path);
}

void applyDesign(QWidget* window)
{
    TTextGuard::instance();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    window->setPalette(palette);

    // Parents first, so that a child's own font is resolved against the pinned parent.
    pinFontToPixels(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        pinFontToPixels(child);
    // A view's headers keep the font they were made with when the view's font changes from
    // points to pixels, so they take their view's font here.
    for (QHeaderView* header : window->findChildren<QHeaderView*>())
        header->setFont(header->parentWidget()->font());

    for (QTableView* table : window->findChildren<QTableView*>())
        applyColumnWidths(table);

    const QSize client = window->property("clientSize").toSize();
    if (auto* main = qobject_cast<QMainWindow*>(window))
        fitClientArea(main, client);
    else if (client.isValid())
        window->setFixedSize(client);
    window->move(window->property("designPos").toPoint());
    // Here, before the window exists on the screen, a move places its frame, title bar
    // included; once the window is made, a move places its client area until the window
    // manager has framed it. Later showings find the frame known.
    keepOnScreen(window);
    window->installEventFilter(new ShowWatcher(window));
}
