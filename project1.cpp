#include "unit1.h"

#include <QApplication>

#include <thread>
#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

namespace {

// Reads the system's font configuration on another core while the application connects to
// the display; the window's first text would otherwise wait for it. Where Qt does not use
// fontconfig, FcInit is not in the process and nothing starts.
std::thread readFontConfiguration()
{
#if __has_include(<dlfcn.h>)
    if (auto init = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "FcInit")))
        return std::thread(init);
#endif
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    std::thread fontConfiguration = readFontConfiguration();
    QApplication app(argc, argv);
    // Done before the first font is looked up: two readers at once would each read it all.
    if (fontConfiguration.joinable())
        fontConfiguration.join();
    // Lets a Wayland taskbar find the desktop entry, and with it the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.hanoi"));
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
