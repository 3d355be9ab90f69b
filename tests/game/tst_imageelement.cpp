/*
 * Checks two rules of a single image element without a game: how setting a picture affects the
 * box, and which points the box contains. The second test relies on the first, since its box gets
 * its size from the spider picture.
 */
#include "ImageElement.h"
#include "Printing.h"

#include <QtTest>

using namespace varko;

class TestImageElement : public QObject {
    Q_OBJECT

private slots:
    void pictureSetsBoxSizeOnlyWithoutStretch_data() {
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QSizeF>("box");
        QTest::newRow("spider, not stretched") << false << int(PictureId::Spider) << QSizeF(60, 60);
        QTest::newRow("creature, not stretched")
            << false << int(PictureId::Creature16) << QSizeF(34, 40);
        QTest::newRow("spider, stretched") << true << int(PictureId::Spider) << QSizeF(26, 26);
        QTest::newRow("creature, stretched")
            << true << int(PictureId::Creature256) << QSizeF(26, 26);
    }
    void pictureSetsBoxSizeOnlyWithoutStretch() {
        QFETCH(bool, stretch);
        QFETCH(int, picture);
        QFETCH(QSizeF, box);
        ImageElement element;
        // A box of 26 x 26 matches neither picture used here, 60 x 60 or 34 x 40, so a size that
        // was wrongly kept or changed shows at once.
        element.Move(10, 20, 26, 26);
        // Stretch must be set before the picture, because setPicture consults it when deciding
        // whether to resize the box.
        element.Stretch = stretch;
        element.setPicture(static_cast<PictureId>(picture));
        QCOMPARE(element.Picture, static_cast<PictureId>(picture));
        QCOMPARE(QSizeF(element.Width, element.Height), box);
        // The box grows to the right and downward; its top-left corner stays put.
        QCOMPARE(QPointF(element.Left, element.Top), QPointF(10, 20));
    }

    // The box is half-open: its left column and top row are inside, the column at Left + Width
    // and the row at Top + Height outside, with fractions on either side of each edge.
    void boxHoldsItsLeftAndTopEdgesButNotItsRightAndBottom_data() {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("inside");
        QTest::newRow("left edge") << QPointF(100, 80) << true;
        QTest::newRow("top edge") << QPointF(120, 64) << true;
        QTest::newRow("top-left corner") << QPointF(100, 64) << true;
        QTest::newRow("just left") << QPointF(99.75, 80) << false;
        QTest::newRow("just above") << QPointF(120, 63.75) << false;
        QTest::newRow("last column") << QPointF(159.75, 80) << true;
        QTest::newRow("last row") << QPointF(120, 123.75) << true;
        // The edge is 100 + 60 = 160 and belongs to the outside, so two boxes side by side never
        // both hold a point on their shared edge.
        QTest::newRow("right edge") << QPointF(160, 80) << false;
        QTest::newRow("bottom edge") << QPointF(120, 124) << false;
        QTest::newRow("bottom-right corner") << QPointF(160, 124) << false;
        // Comparisons with NaN are false, so a check that merely rules out points beyond each edge
        // would wrongly accept this one.
        QTest::newRow("no number") << QPointF(qQNaN(), 80) << false;
    }
    void boxHoldsItsLeftAndTopEdgesButNotItsRightAndBottom() {
        QFETCH(QPointF, at);
        QFETCH(bool, inside);
        ImageElement spider;
        // A new element is not stretched, so the picture makes the box 60 x 60; the two-argument
        // Move then changes the position and keeps that size.
        spider.setPicture(PictureId::Spider);
        spider.Move(100, 64);
        QCOMPARE(spider.contains(float(at.x()), float(at.y())), inside);
    }
};

QTEST_APPLESS_MAIN(TestImageElement)
#include "tst_imageelement.moc"
