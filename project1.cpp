// SPDX-License-Identifier: GPL-3.0-or-later
#include "display.h"
#include "russian.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    prepareDisplay(argc, argv);
    QApplication app(argc, argv);
    displayStarted();
    useRussianQtTexts(app);
    // Lets a Wayland taskbar find the desktop entry, and with it the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(HANOI_APP_ID));
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
