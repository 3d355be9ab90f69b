/*
 * Compares the PNG files embedded under :/artwork with the kPictures table, reading them with
 * QImage alone. One test, fed a row per table entry plus the pointer, checks size and alpha.
 * Another compares the folder's listing with the same names, so a picture missing from either side
 * fails. The last pins the shape and place of the ball.
 */
#include "Picture.h"
#include "Printing.h"

#include <QDir>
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
        for (const PictureInfo& picture : kPictures) {
            // The None entry has no file among the artwork, so both walks of the table pass over
            // it.
            if (picture.id != PictureId::None) {
                QTest::newRow(picture.name) << QString::fromLatin1(picture.name)
                                            << QSize(picture.size.width, picture.size.height);
            }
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

    // The build embeds exactly the pictures of the table, and the pointer.
    void theEmbeddedArtworkIsThePictureTable() {
        QStringList expected{QStringLiteral("pointer.png")};
        for (const PictureInfo& picture : kPictures) {
            if (picture.id != PictureId::None) {
                expected << QStringLiteral("%1.png").arg(picture.name);
            }
        }
        expected.sort();
        QCOMPARE(QDir(QStringLiteral(":/artwork")).entryList(QDir::Files, QDir::Name), expected);
    }

    // The ball is 14 pixels wide and 16 high in the middle of its picture.
    void ballIsABlackDiscFourteenWideSixteenHigh() {
        const QImage image(QStringLiteral(":/artwork/ball.png"));
        // Starts null; uniting it with a pixel's square gives that square, so it grows into the
        // bounding box of the drawn pixels. If the file did not load, no pixel is visited and the
        // last comparison fails.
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
        // Columns 9 to 22 and rows 8 to 23, both ends included.
        QCOMPARE(opaque, QRect(9, 8, 14, 16));
    }
};

QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
