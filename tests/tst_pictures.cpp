// The ring and plate pictures, pixel by pixel.

#include "unit1.h"

#include <QImage>
#include <QTest>

static QString mismatch(const QImage& image, int x, int y, QRgb expected)
{
    return QStringLiteral("pixel %1,%2 is %3, not %4")
        .arg(x)
        .arg(y)
        .arg(image.pixel(x, y), 8, 16)
        .arg(expected, 8, 16);
}

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void ring_data();
    void ring();
    void plate();
    void windowShowsThem();
};

void TestPictures::ring_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("ring 1, pink") << 1 << 70 << QRgb(0xFFAEC9);
    QTest::newRow("ring 2, purple") << 2 << 100 << QRgb(0xA349A4);
    QTest::newRow("ring 3, red") << 3 << 130 << QRgb(0xED1C24);
    QTest::newRow("ring 4, yellow") << 4 << 160 << QRgb(0xFFF200);
    QTest::newRow("ring 5, green") << 5 << 190 << QRgb(0x22B14C);
    QTest::newRow("ring 6, blue") << 6 << 220 << QRgb(0x00A2E8);
}

void TestPictures::ring()
{
    QFETCH(int, number);
    QFETCH(int, width);
    QFETCH(QRgb, colour);

    const QImage image = QImage(QStringLiteral(":/pictures/ring%1.png").arg(number))
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(width, 35));
    // Background pixels at each end of a row, from the top; the bottom mirrors the top.
    const int corner[] = { 9, 8, 7, 6, 5, 4, 4, 3, 2, 2, 2, 1, 1, 1 };
    for (int y = 0; y < 35; ++y) {
        const int inset = y < 14 ? corner[y] : y >= 21 ? corner[34 - y] : 0;
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= inset && x < width - inset;
            const QRgb expected = inside ? (0xFF000000 | colour) : 0;
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(mismatch(image, x, y, expected)));
        }
    }
}

void TestPictures::plate()
{
    const QImage image
        = QImage(QStringLiteral(":/pictures/plate.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(247, 247));
    const QRect post(QPoint(116, 12), QPoint(128, 227));
    const QRect base(QPoint(2, 228), QPoint(241, 239));
    const auto inShape = [&](int x, int y) { return post.contains(x, y) || base.contains(x, y); };
    for (int y = 0; y < 247; ++y) {
        for (int x = 0; x < 247; ++x) {
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    edge = edge || !inShape(x + dx, y + dy);
            }
            const QRgb expected = !inShape(x, y) ? 0 : edge ? 0xFFFEBFFF : 0xFFFFCCFE;
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(mismatch(image, x, y, expected)));
        }
    }
    // Spot checks that pin the outline's reading: corners of the base and the post.
    QCOMPARE(image.pixel(2, 228), 0xFFFEBFFFu);
    QCOMPARE(image.pixel(3, 229), 0xFFFFCCFEu);
    QCOMPARE(image.pixel(128, 228), 0xFFFEBFFFu);
    QCOMPARE(image.pixel(122, 100), 0xFFFFCCFEu);
}

void TestPictures::windowShowsThem()
{
    TForm1 w;
    const Ui::TForm1& ui = w.form();
    // One plate picture, three times, in boxes that cut its bottom rows.
    for (QLabel* plate : { ui.Image4, ui.Image5, ui.Image6 }) {
        QCOMPARE(plate->size(), QSize(250, 244));
        QCOMPARE(plate->pixmap().size(), QSize(247, 247));
        QCOMPARE(plate->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!plate->hasScaledContents());
    }
    for (int ring = 1; ring <= 6; ++ring) {
        QLabel* picture = w.ringPicture(ring);
        QCOMPARE(picture->pixmap().size(), QSize(40 + 30 * ring, 35));
        QCOMPARE(picture->size(), picture->pixmap().size());
    }
    QCOMPARE(ui.Image7->size(), QSize(188, 154));
    QVERIFY(ui.Image7->hasScaledContents());
    QCOMPARE(ui.Image7->pixmap().size(), QSize(250, 203));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
