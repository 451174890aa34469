#include "unit1.h"
#include <QTest>
class TestBoard : public QObject { Q_OBJECT private slots: void start(); };
void TestBoard::start() { TForm1 w; w.show(); QCOMPARE(w.game().N, 3); }
QTEST_MAIN(TestBoard)
#include "tst_board.moc"
