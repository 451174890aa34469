// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon: its pictures in the resources and in the Windows icon file, and the
// windows that carry it.

#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QTest>
#include <QTimer>

class TestIcon : public QObject {
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void icoHoldsEverySize();
    void windowIcon();
};

namespace {

const QList<int> kSizes = { HANOI_ICON_SIZES };
// What the windows carry; the larger sizes reach desktops through the theme and the .ico.
const QList<int> kWindowSizes = { HANOI_WINDOW_ICON_SIZES };

QImage sourcePicture(int size)
{
    return QImage(QStringLiteral(HANOI_ICON_DIR "/icon-%1.png").arg(size));
}

// The picture of the given size from the Windows icon file, null when it has none.
QImage icoPicture(int size)
{
    QImageReader reader(QStringLiteral(HANOI_ICO));
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        if (reader.size() == QSize(size, size))
            return reader.read();
    }
    return {};
}

// Qt reads the bitmaps of the Windows icon premultiplied, and pixmaps are held so; pictures
// compared in that form differ only where the pixels do, not by rounding.
QImage premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void TestIcon::picture_data()
{
    QTest::addColumn<int>("size");
    for (int size : kSizes)
        QTest::addRow("%d px", size) << size;
}

void TestIcon::picture()
{
    QFETCH(int, size);

    const QImage picture = sourcePicture(size);
    QCOMPARE(picture.size(), QSize(size, size));
    QVERIFY(picture.hasAlphaChannel());
    // A window shape on a transparent ground: the corners see through, the middle does not.
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(picture.pixel(size / 2, size / 2)), 255);

    // Both come from one drawing; a difference means one of them was not redrawn.
    const QImage ico = icoPicture(size);
    QVERIFY2(!ico.isNull(), "the Windows icon lacks this size");
    QVERIFY(ico.hasAlphaChannel());
    QCOMPARE(premultiplied(ico), premultiplied(picture));
}

void TestIcon::icoHoldsEverySize()
{
    QImageReader reader(QStringLiteral(HANOI_ICO));
    QCOMPARE(reader.imageCount(), kSizes.size());
}

void TestIcon::windowIcon()
{
    TForm1 window;
    const QIcon icon = window.windowIcon();
    QVERIFY(!icon.isNull());
    QList<int> sizes;
    for (const QSize& s : icon.availableSizes())
        sizes << s.width();
    std::sort(sizes.begin(), sizes.end(), std::greater<int>());
    QCOMPARE(sizes, kWindowSizes);
    for (int size : kWindowSizes)
        QCOMPARE(premultiplied(icon.pixmap(size).toImage()), premultiplied(sourcePicture(size)));
    // The information windows have none of their own and show the main window's, looked at
    // while their commands show them.
    for (void (TForm1::*command)() : { &TForm1::MenuItem6Click, &TForm1::MenuItem7Click }) {
        qint64 shown = 0;
        QTimer::singleShot(0, &window, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->windowIcon().cacheKey();
                modal->close();
            }
        });
        (window.*command)();
        QCOMPARE(shown, icon.cacheKey());
    }
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
