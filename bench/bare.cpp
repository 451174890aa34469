// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's start-up is measured against: an empty Qt main window of the game's size
// (the client area of 786x543 plus a 23-pixel menu bar), nothing else.
// Built a second time with BARE_MENUS, it also gets the game's three menu titles in the
// game's font: the least any window that shows text pays for fonts.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
#ifdef BARE_MENUS
    window.setFont(QFont(QStringLiteral("Arial"), 12));
    for (const char* title : { "Количество колец", "Легенда головоломки", "О программе" })
        window.menuBar()->addMenu(QString::fromUtf8(title));
#endif
    window.resize(786, 566);
    window.show();
    return app.exec();
}
