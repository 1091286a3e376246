// The UI kit: main-window lookup, loading page, style and table painters, button factory.
#include "UiUtility.h"
#include "tests/support/ImageInk.h"
#include "tests/support/LogCapture.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

QLabel* movieLabel(LoadingPage& page)
{
    for (QLabel* l : page.findChildren<QLabel*>())
        if (l->movie())
            return l;
    return nullptr;
}

} // namespace

class TestUiUtility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { qvSkinMgr()->resetColors(); }

    // One function: the cache is process-wide, so the steps depend on their order.
    void mainWindowLookup()
    {
        {
            QWidget stray;
            stray.setObjectName(QStringLiteral("someWindow"));
            LogCapture log;
            QCOMPARE(MainWnd::GetMainWnd(), nullptr);
            QCOMPARE(log.count(QStringLiteral("object: ")), QApplication::topLevelWidgets().size());
            QVERIFY(log.hasLine(QStringLiteral("object: someWindow")));
            // Still not found: the next call searches again.
            log.clear();
            QCOMPARE(MainWnd::GetMainWnd(), nullptr);
            QCOMPARE(log.count(QStringLiteral("object: ")), QApplication::topLevelWidgets().size());
        }

        auto mac = std::make_unique<QWidget>();
        mac->setObjectName(QStringLiteral("mainWindowMacOS"));
        auto frame = std::make_unique<QWidget>();
        frame->setObjectName(QStringLiteral("mainFrameUI"));
        QWidget lookalike;
        lookalike.setObjectName(QStringLiteral("MainFrameUI"));

        // With both names present the later one in Qt's list wins.
        QWidget* expected = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w == mac.get() || w == frame.get())
                expected = w;
        QCOMPARE(MainWnd::GetMainWnd(), expected);
        {
            LogCapture log;
            QWidget later;
            later.setObjectName(QStringLiteral("mainFrameUI"));
            QCOMPARE(MainWnd::GetMainWnd(), expected);
            QCOMPARE(log.count(QStringLiteral("object: ")), 0);
        }

        // A destroyed main window is never handed out; the search finds the other one.
        QWidget* survivor = expected == mac.get() ? frame.get() : mac.get();
        if (expected == mac.get())
            mac.reset();
        else
            frame.reset();
        QCOMPARE(MainWnd::GetMainWnd(), survivor);
    }

    void loadingPagePercent_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0%";
        QTest::newRow("42") << 42 << "42%";
        QTest::newRow("100") << 100 << "100%";
        QTest::newRow("-3") << -3 << "-3%";
    }

    void loadingPagePercent()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QWidget host;
        LoadingPage page(&host, true);
        auto* percent = page.findChild<QLabel*>(QStringLiteral("loadingPercent"));
        QVERIFY(percent);
        QVERIFY(percent->styleSheet().contains(qvSkinMgr()->oneLevelTextColor()));
        page.setValue(value);
        QCOMPARE(percent->text(), text);
        QVERIFY(!percent->isVisible());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(percent->isVisible());
        QVERIFY(percent->geometry().top() >= movieLabel(page)->geometry().bottom());
        QCOMPARE(page.layout()->spacing(), 10);
        page.hide();
        QVERIFY(!percent->isVisible());
    }

    void loadingPageAnimatesOnlyWhileShown()
    {
        QWidget host;
        LoadingPage page(&host, false);
        QLabel* label = movieLabel(page);
        QVERIFY(label);
        QMovie* movie = label->movie();
        // The skin's placeholder must be a real animation.
        QVERIFY(movie->isValid());
        QCOMPARE(movie->frameCount(), 2);

        page.setValue(50);
        QCOMPARE(page.findChildren<QLabel*>().size(), 1);
        QCOMPARE(page.layout()->spacing(), 0);
        QCOMPARE(page.layout()->contentsMargins(), QMargins());

        QCOMPARE(movie->state(), QMovie::NotRunning);
        QVERIFY(!label->isVisible());
        host.resize(300, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(movie->state(), QMovie::Running);
        QVERIFY(label->isVisible());
        // Centred in the page.
        QCOMPARE(label->geometry().center(), page.rect().center());

        const int frame = movie->currentFrameNumber();
        QTRY_VERIFY(movie->currentFrameNumber() != frame);

        page.hide();
        QCOMPARE(movie->state(), QMovie::NotRunning);
        QVERIFY(!label->isVisibleTo(&page));
        page.show();
        QCOMPARE(movie->state(), QMovie::Running);
    }

    void loadingPageWithoutMovie()
    {
        QTemporaryDir empty;
        const QString root = qvSkinMgr()->skinRoot();
        qvSkinMgr()->setSkinRoot(empty.path());
        {
            LoadingPage page(nullptr, true);
            page.setValue(7);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            page.grab();
            page.hide();
        }
        qvSkinMgr()->setSkinRoot(root);
    }

    void stylePainterDrawsStyleSheet()
    {
        LoadingPage page(nullptr, false);
        page.setStyleSheet(QStringLiteral("LoadingPage{background-color: #FF0000;}"));
        page.resize(200, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage img = page.grab().toImage();
        QCOMPARE(img.pixelColor(3, 3), QColor(QStringLiteral("#FF0000")));
    }

    // One function: the painter keeps the colours of its first call for the whole process.
    void tableBackground()
    {
        qvSkinMgr()->setColor(QStringLiteral("themeColor"), QStringLiteral("#102030"));
        qvSkinMgr()->setColor(QStringLiteral("ptzListLineColor"), QStringLiteral("#C0C0C0"));
        const QColor fill(QStringLiteral("#102030"));
        const QColor line(QStringLiteral("#C0C0C0"));

        for (int pass = 0; pass < 2; ++pass) {
            for (bool alternate : {false, true}) {
                QImage img(60, 40, QImage::Format_ARGB32);
                img.fill(Qt::white);
                QPainter p(&img);
                TableBkPainter::PaintBk(&p, QRect(5, 10, 50, 20), alternate);
                p.end();
                QCOMPARE(img.pixelColor(20, 15), fill);
                QCOMPARE(img.pixelColor(20, 29), line); // the rectangle's last row
                QCOMPARE(img.pixelColor(5, 29), line);
                QCOMPARE(img.pixelColor(20, 28), fill);
                QCOMPARE(img.pixelColor(20, 30), QColor(Qt::white));
                QCOMPARE(img.pixelColor(4, 15), QColor(Qt::white));
            }
            // A later skin change does not reach the table rows.
            qvSkinMgr()->setColor(QStringLiteral("themeColor"), QStringLiteral("#FF0000"));
            qvSkinMgr()->setColor(QStringLiteral("ptzListLineColor"), QStringLiteral("#00FF00"));
        }
        TableBkPainter::PaintBk(nullptr, QRect(0, 0, 10, 10), true);
    }

    void tableTextElidesOnOneLine()
    {
        const QString text = QStringLiteral("A rather long preset name that cannot fit into the cell at all");
        QImage img(200, 80, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        const QRect cell(0, 0, 100, 80);
        TableTxtPainter::PaintText(&p, cell, text, QPen(Qt::black), Qt::AlignLeft | Qt::AlignTop, 14);
        QCOMPARE(p.font().pixelSize(), 14);
        QCOMPARE(p.font().family(), QFont(qvSkinMgr()->fontFamily()).family());
        const QFontMetrics fm(p.font());
        p.end();

        const QRgb white = QColor(Qt::white).rgb();
        const QRect ink = inkBounds(img, white);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.right() < cell.width(), "text runs past the cell");
        QVERIFY2(ink.bottom() < fm.height(), "text wrapped to a second line");
        QVERIFY(fm.elidedText(text, Qt::ElideRight, cell.width()).endsWith(QChar(0x2026)));

        TableTxtPainter::PaintText(nullptr, cell, text, QPen(Qt::black), Qt::AlignLeft, 14);
    }

    void buttonMaker()
    {
        qvSkinMgr()->setColor(QStringLiteral("ptzListTextColor"), QStringLiteral("#123456"));
        QWidget parent;
        QWidget* const parentPtr = &parent;
        QPushButton* btn = BtnMaker::Make(QStringLiteral("Go"), parentPtr, QStringLiteral("#111111"),
                                          QStringLiteral("#222222"), QStringLiteral("#333333"), 4);
        QVERIFY(btn);
        QCOMPARE(btn->parent(), &parent);
        QCOMPARE(btn->text(), QStringLiteral("Go"));
        QCOMPARE(btn->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(
            btn->styleSheet(),
            QStringLiteral("QPushButton{border:none;border-radius:4px; background:#111111;color:#123456;}"
                           "QPushButton:hover{border:none;border-radius:4px; background:#222222;color:#123456;}"
                           "QPushButton:pressed{border:none;border-radius:4px; background:#333333;color:#123456;}"));
    }

    void vBoxLayout()
    {
        std::unique_ptr<QVBoxLayout> layout(createVBoxLayout());
        QVERIFY(!layout->parent());
        QCOMPARE(layout->contentsMargins(), QMargins());
        QCOMPARE(layout->spacing(), 0);
    }
};

QTEST_MAIN(TestUiUtility)
#include "tst_uiutility.moc"
