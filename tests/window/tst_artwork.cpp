#include "Picture.h"
#include "Printing.h"

#include <QImage>
#include <QtTest>

using namespace varko;

class TestArtwork : public QObject {
    Q_OBJECT

private slots:
    // Each picture has exactly the size its id promises, and a transparent ground.
    void eachPictureHasItsSizeAndATransparentCorner_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        for (int i = int(PictureId::Creature256); i <= int(PictureId::Ball); ++i) {
            const auto id = static_cast<PictureId>(i);
            const PictureSize size = pictureSize(id);
            QTest::newRow(pictureName(id))
                << QString::fromLatin1(pictureName(id)) << QSize(size.width, size.height);
        }
        QTest::newRow("pointer") << "pointer" << QSize(32, 32);
    }
    void eachPictureHasItsSizeAndATransparentCorner() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QImage image(QStringLiteral(":/artwork/%1.png").arg(file));
        QVERIFY2(!image.isNull(), qPrintable(file));
        QCOMPARE(image.size(), size);
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        // An icon's pixel is drawn or transparent, never half of each.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = image.pixelColor(x, y).alpha();
                QVERIFY(alpha == 0 || alpha == 255);
                drawn += alpha == 255 ? 1 : 0;
            }
        }
        QVERIFY(drawn > 0);
    }

    // The ball is 14 pixels wide and 16 high in the middle of its picture.
    void ballIsABlackDiscFourteenWideSixteenHigh() {
        const QImage image(QStringLiteral(":/artwork/ball.png"));
        QRect opaque;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.alpha() != 0) {
                    QCOMPARE(colour.rgb(), qRgb(0, 0, 0));
                    opaque |= QRect(x, y, 1, 1);
                }
            }
        }
        QCOMPARE(opaque, QRect(9, 8, 14, 16));
    }
};

QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
