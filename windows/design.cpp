// SPDX-License-Identifier: GPL-3.0-or-later
#include "design.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTableView>

namespace {

constexpr qreal designDpi = 96.0;

void pinFontToPixels(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    if (font.pointSizeF() <= 0)
        return;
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
        if (!picture.isEmpty() && label->pixmap().isNull())
            label->setPixmap(screenPicture(picture, label->devicePixelRatio()));
    }
}

// Lives as a child of the window it watches.
class ShowWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            prepareToShow(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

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
        main->resize(client.width(), client.height() + main->menuBar()->sizeHint().height());
    else if (client.isValid())
        window->setFixedSize(client);
    window->move(window->property("designPos").toPoint());
    window->installEventFilter(new ShowWatcher(window));
}
