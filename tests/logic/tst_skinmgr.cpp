// The skin's pictures: what is missing is logged once, with its path.
#include "tests/support/LogCapture.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QTemporaryDir>
#include <QtTest>

// Asks the shared skin manager for pictures that do and don't exist and counts the lines it logs.
// Each test uses its own missing file names, because a name reported once stays silent afterwards.
class TestSkinMgr : public QObject {
    Q_OBJECT

    QString m_root;

private Q_SLOTS:
    // Runs before each test function, and cleanup() after it even when a check failed, so a
    // changed root can't leak into the next test of the shared manager.
    void init() { m_root = qvSkinMgr()->skinRoot(); }
    void cleanup() { qvSkinMgr()->setSkinRoot(m_root); }

    void missingPictureLoggedOnceWithItsPath()
    {
        SkinMgr* skin = qvSkinMgr();
        LogCapture log;
        // A picture that exists must add no line to the count below.
        QVERIFY(!skin->getPixmap(QStringLiteral("CommonUI"), QStringLiteral("more_normal.png")).isNull());
        QVERIFY(skin->getPixmap(QStringLiteral("NvrPlayPage"), QStringLiteral("no-such-arrow.png")).isNull());
        QVERIFY(skin->getPixmap(QStringLiteral("NvrPlayPage"), QStringLiteral("no-such-arrow.png")).isNull());
        QVERIFY(skin->getCurPathPixmap(QStringLiteral("/client/custom_color/red/no-such-mark.png")).isNull());
        // The caller owns the movie. Deleting it directly also covers a null result.
        delete skin->getMovie(QStringLiteral("CommonUI"), QStringLiteral("no-such-movie.gif"));
        const QString root = skin->skinRoot();
        // Four requests for pictures and one for a movie name three different missing files: the
        // arrow, asked for twice, the mark and the movie.
        QCOMPARE(log.count(QStringLiteral("skin picture missing: ")), 3);
        QCOMPARE(log.count(root + QStringLiteral("/client/default/NvrPlayPage/no-such-arrow.png")), 1);
        QCOMPARE(log.count(root + QStringLiteral("/client/custom_color/red/no-such-mark.png")), 1);
        QCOMPARE(log.count(root + QStringLiteral("/client/default/CommonUI/no-such-movie.gif")), 1);
    }

    // A style sheet's pictures are not loaded by the skin: the patched paths are looked at.
    void styleSheetPicturesLooked()
    {
        SkinMgr* skin = qvSkinMgr();
        LogCapture log;
        const QString sheet = QStringLiteral("QPushButton{border-image:url(./skin/client/default/NvrPlayPage/"
                                             "calendar-month-pre.png);} QLabel{image: url(./skin/client/default/"
                                             "NvrPlayPage/calendar-gone.png);}");
        // The ./skin prefix stands for the skin root, so the expected path is the root plus the
        // rest. The first picture exists and the second doesn't, and patching the sheet twice
        // still gives one line.
        skin->patchSkinPaths(sheet);
        skin->patchSkinPaths(sheet);
        QCOMPARE(log.count(QStringLiteral("skin picture missing: ")), 1);
        QVERIFY(log.contains(skin->skinRoot() + QStringLiteral("/client/default/NvrPlayPage/calendar-gone.png")));
    }

    void missingFolderLoggedOnceInsteadOfItsPictures()
    {
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("no-skin"));
        SkinMgr* skin = qvSkinMgr();
        skin->setSkinRoot(gone);
        // Capturing starts after the root is set, so the line counted comes from the lookups.
        // Three of them, through two folders and a style sheet, must share that line.
        LogCapture log;
        skin->getPixmap(QStringLiteral("CommonUI"), QStringLiteral("more_normal.png"));
        skin->getPixmap(QStringLiteral("LiveUI"), QStringLiteral("dev_list.png"));
        skin->patchSkinPaths(QStringLiteral("image:url(./skin/client/default/LiveUI/dev_view.png);"));
        QCOMPARE(log.count(QStringLiteral("skin folder missing: ") + gone), 1);
        QCOMPARE(log.count(QStringLiteral("skin picture missing")), 0);
    }
};

QTEST_MAIN(TestSkinMgr)
#include "tst_skinmgr.moc"
