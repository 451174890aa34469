// SPDX-License-Identifier: GPL-3.0-or-later
// The ring and plate pictures, pixel by pixel, at both of the sizes they are drawn in.

#include "board.h"
#include "design.h"
#include "qtcompat.h"

#include <QImage>
#include <QTest>

// Checks the built-in ring and plate images against shapes worked out in the test, then which
// image is chosen for a given screen ratio, and last what the window's labels really show. The
// image tests load through one helper that settles the pixel format, compare whole ARGB values and
// report a bad pixel through one shared message. The coarse ring outline serves both ring sizes:
// exactly for the 35-row pictures, and doubled with one pixel of slack for the 70-row ones. The
// fine plate is compared with the coarse plate picture, so its result means something only when
// the coarse plate test passes too.
static QString mismatch(const QImage& image, int x, int y, QRgb expected)
{
    return QStringLiteral("pixel %1,%2 is %3, not %4")
        .arg(x)
        .arg(y)
        .arg(image.pixel(x, y), 8, 16)
        .arg(expected, 8, 16);
}

// Background pixels at each end of row y of a ring picture: the top rows leave these, the
// bottom rows mirror them, the rows between are full width.
static int ringInset(int y)
{
    // Holds for y from 0 to 34 only. Row 34 reads corner[0] and leaves 9, row 21 reads corner[13]
    // and leaves 1, and rows 14 to 20 leave nothing.
    const int corner[] = { 9, 8, 7, 6, 5, 4, 4, 3, 2, 2, 2, 1, 1, 1 };
    return y < 14 ? corner[y] : y >= 21 ? corner[34 - y] : 0;
}

static QImage picture(const QString& path)
{
    // A path that cannot be loaded gives a null image of size 0x0, so the fixed size checks in the
    // ring and coarse plate tests fail before a pixel is read. ARGB32 keeps alpha in the top byte,
    // which lets one number say both colour and opacity.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void ring_data();
    void ring();
    // Sharing the table holds both sizes to the same numbers, widths and colours; width stays in
    // coarse pixels.
    void fineRing_data() { ring_data(); }
    void fineRing();
    void plate();
    void finePlate();
    void screenPicture_data();
    void screenPicture();
    void windowShowsThem();
};

void TestPictures::ring_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("width");
    // The colours are written without alpha; the tests add 0xFF000000 to get the opaque pixel.
    QTest::addColumn<QRgb>("colour");
    // clang-format off
    QTest::newRow("ring 1, pink")   << 1 << 70  << QRgb(0xFFAEC9);
    QTest::newRow("ring 2, purple") << 2 << 100 << QRgb(0xA349A4);
    QTest::newRow("ring 3, red")    << 3 << 130 << QRgb(0xED1C24);
    QTest::newRow("ring 4, yellow") << 4 << 160 << QRgb(0xFFF200);
    QTest::newRow("ring 5, green")  << 5 << 190 << QRgb(0x22B14C);
    QTest::newRow("ring 6, blue")   << 6 << 220 << QRgb(0x00A2E8);
    // clang-format on
}

void TestPictures::ring()
{
    QFETCH(int, number);
    QFETCH(int, width);
    QFETCH(QRgb, colour);

    const QImage image = picture(QStringLiteral(":/pictures/ring%1.png").arg(number));
    QCOMPARE(image.size(), QSize(width, 35));
    for (int y = 0; y < 35; ++y) {
        const int inset = ringInset(y);
        for (int x = 0; x < width; ++x) {
            // For ring 1 in row 0 the inset is 9 of 70, so x from 9 to 60 must be coloured and the
            // rest fully transparent.
            const bool inside = x >= inset && x < width - inset;
            const QRgb expected = inside ? (0xFF000000 | colour) : 0;
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(mismatch(image, x, y, expected)));
        }
    }
}

// The twice-as-fine ring is the same shape: one flat colour, each row one run centred in the
// picture, the bottom mirroring the top, and every edge within one fine pixel of the coarse
// ring's edge.
void TestPictures::fineRing()
{
    QFETCH(int, number);
    QFETCH(int, width);
    QFETCH(QRgb, colour);

    const QImage image = picture(QStringLiteral(":/pictures/ring%1@2x.png").arg(number));
    QCOMPARE(image.size(), QSize(2 * width, 70));
    int insets[70];
    for (int y = 0; y < 70; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == (0xFF000000 | colour)) {
                // After the first coloured pixel, each further one must directly follow the last:
                // a colour at x 12 after one at x 10 means the row has two runs.
                if (first < 0)
                    first = x;
                else if (last != x - 1)
                    QFAIL(qPrintable(QStringLiteral("row %1 has a gap at %2").arg(y).arg(x)));
                last = x;
            } else if (pixel != 0) {
                // Blended or half-transparent edge pixels end here as well, since a pixel may only
                // be the flat colour or 0.
                QFAIL(qPrintable(mismatch(image, x, y, 0xFF000000 | colour)));
            }
        }
        QVERIFY2(first >= 0, qPrintable(QStringLiteral("row %1 is empty").arg(y)));
        // Equal margins left and right: in the 140-wide ring 1, a run from 18 must end at 121.
        QCOMPARE(image.width() - 1 - last, first);
        insets[y] = first;
        // Fine rows 0 and 1 both stand for coarse row 0 with its inset of 9, so each may leave 17
        // to 19 pixels.
        QVERIFY2(qAbs(first - 2 * ringInset(y / 2)) <= 1,
            qPrintable(QStringLiteral("row %1 leaves %2 pixels").arg(y).arg(first)));
    }
    for (int y = 0; y < 35; ++y)
        QCOMPARE(insets[69 - y], insets[y]);
    // These are coarse rows 14 to 20 doubled. The slack above would let them leave one pixel, so
    // full width is asked for separately.
    for (int y = 28; y < 42; ++y)
        QCOMPARE(insets[y], 0);
}

void TestPictures::plate()
{
    const QImage image = picture(QStringLiteral(":/pictures/plate.png"));
    QCOMPARE(image.size(), QSize(247, 247));
    // A QRect made from two points includes both, so the post is 13 wide and 216 high. It ends at
    // row 227 and the base begins at 228, leaving no gap between them.
    const QRect post(QPoint(116, 12), QPoint(128, 227));
    const QRect base(QPoint(2, 228), QPoint(241, 239));
    const auto inShape = [&](int x, int y) { return post.contains(x, y) || base.contains(x, y); };
    for (int y = 0; y < 247; ++y) {
        for (int x = 0; x < 247; ++x) {
            // A pixel belongs to the outline when any of its eight neighbours lies outside the
            // joined shape. No line is therefore drawn where the post meets the base: around (122,
            // 228) everything is inside, so it gets the fill colour.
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
    // The inner corner: of its neighbours only the diagonal one, (129, 227), is outside, and that
    // alone makes it outline.
    QCOMPARE(image.pixel(128, 228), 0xFFFEBFFFu);
    QCOMPARE(image.pixel(122, 100), 0xFFFFCCFEu);
}

// The plate is all straight edges: its fine drawing is the coarse one, each pixel doubled.
void TestPictures::finePlate()
{
    const QImage coarse = picture(QStringLiteral(":/pictures/plate.png"));
    const QImage fine = picture(QStringLiteral(":/pictures/plate@2x.png"));
    QCOMPARE(fine.size(), 2 * coarse.size());
    for (int y = 0; y < fine.height(); ++y) {
        for (int x = 0; x < fine.width(); ++x) {
            // Integer division maps each 2 by 2 block to one coarse pixel: fine (2, 3) and (3, 2)
            // both read coarse (1, 1).
            const QRgb expected = coarse.pixel(x / 2, y / 2);
            if (fine.pixel(x, y) != expected)
                QFAIL(qPrintable(mismatch(fine, x, y, expected)));
        }
    }
}

void TestPictures::screenPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("pictureRatio");
    // clang-format off
    QTest::newRow("ring on an ordinary screen") << ":/pictures/ring4.png" << 1.0 << QSize(160, 35)  << 1.0;
    QTest::newRow("ring at 200 %")              << ":/pictures/ring4.png" << 2.0 << QSize(320, 70)  << 2.0;
    // A ratio between the two sizes takes the finer picture, and the pixmap carries that picture's
    // own ratio of 2, not the screen's 1.5.
    QTest::newRow("ring at 150 %")              << ":/pictures/ring4.png" << 1.5 << QSize(320, 70)  << 2.0;
    QTest::newRow("plate at 200 %")             << ":/pictures/plate.png" << 2.0 << QSize(494, 494) << 2.0;
    QTest::newRow("photo at 200 %")             << ":/photos/rings.jpg"   << 2.0 << QSize(500, 406) << 2.0;
    // With no finer picture to take, the ordinary one comes back with ratio 1, even on a screen of
    // ratio 2.
    QTest::newRow("photo without a fine twin")  << ":/photos/pegs.jpg"    << 2.0 << QSize(600, 298) << 1.0;
    // clang-format on
}

void TestPictures::screenPicture()
{
    QFETCH(QString, path);
    QFETCH(qreal, ratio);
    QFETCH(QSize, size);
    QFETCH(qreal, pictureRatio);

    // The leading :: is needed because the slot has the same name and would hide the free
    // function. The pixmap's size counts its real pixels, not the smaller size it takes up on
    // screen.
    const QPixmap pixmap = ::screenPicture(path, ratio);
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(pixmap.devicePixelRatio(), pictureRatio);
}

void TestPictures::windowShowsThem()
{
    TForm1 w;
    w.show();
    const Board board(w);
    const auto picture
        = [&](const QString& name) { return qobject_cast<const QLabel*>(board.widget(name)); };
    // One plate picture, three times, in boxes that cut its bottom rows.
    for (const char* name : { "Image4", "Image5", "Image6" }) {
        const QLabel* plate = picture(QString::fromLatin1(name));
        // The box is 244 high and the picture 247, so rows 244 to 246 are cut; the base ends at
        // row 239, and nothing drawn is lost.
        QCOMPARE(plate->size(), QSize(250, 244));
        QCOMPARE(labelPixmap(plate).size(), QSize(247, 247));
        QCOMPARE(plate->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!plate->hasScaledContents());
    }
    for (int ring = 1; ring <= 6; ++ring) {
        const QLabel* shown = picture(ringControl(ring));
        // Gives 70 for ring 1 up to 220 for ring 6, the widths in the ring table. The next check
        // makes the label exactly as large, so the ring is neither cut nor stretched.
        QCOMPARE(labelPixmap(shown).size(), QSize(40 + 30 * ring, 35));
        QCOMPARE(shown->size(), labelPixmap(shown).size());
    }
    const QLabel* photo = picture(QStringLiteral("Image7"));
    QCOMPARE(photo->size(), QSize(188, 154));
    QVERIFY(photo->hasScaledContents());
    QCOMPARE(labelPixmap(photo).size(), QSize(250, 203));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
