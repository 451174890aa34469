// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's start-up is measured against: an empty Qt main window of the game's size
// (the client area of 786x543 plus a 23-pixel menu bar), nothing else.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(786, 566);
    window.show();
    return app.exec();
}
