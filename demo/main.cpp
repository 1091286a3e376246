// qvdemo: a host window built from the library's exported classes over the stand-in logic library.
#include "demo/DemoPages.h"
#include "demo/DemoSite.h"
#include "logic/QvLogic.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

std::vector<DemoPage>& demoPages()
{
    static std::vector<DemoPage> pages;
    return pages;
}

int main(int argc, char** argv)
{
    // The embedded browser of the web page tab needs shared GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qvdemo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo host of the QvCommonUI widgets"));
    parser.addHelpOption();
    QCommandLineOption shot(QStringLiteral("screenshot"), QStringLiteral("Render the window to FILE and exit."),
                            QStringLiteral("FILE"));
    QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Open the page whose title starts with NAME."),
                            QStringLiteral("NAME"));
    QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Draw the library at scale FACTOR (1 or 2)."),
                             QStringLiteral("FACTOR"), QStringLiteral("1"));
    parser.addOption(shot);
    parser.addOption(page);
    parser.addOption(scale);
    parser.process(app);
    // A file named on the command line is relative to where the demo was started.
    const QString shotFile = parser.isSet(shot) ? QFileInfo(parser.value(shot)).absoluteFilePath() : QString();
    // The client's style sheets name their pictures "./skin/...": they are found beside the
    // program whatever folder it is started from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    // The library scales its fixed sizes itself; the factor must be set before any widget exists.
    const double factor = qBound(1.0, parser.value(scale).toDouble(), 4.0);
    QvLogic::setScaleFactor(factor);
    DemoSite::instance();

    QMainWindow window;
    window.setObjectName(QStringLiteral("mainFrameUI"));
    window.setWindowTitle(QStringLiteral("QvCommonUI demo"));
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("demoPages"));
    window.setCentralWidget(tabs);

    auto& pages = demoPages();
    std::stable_sort(pages.begin(), pages.end(),
                     [](const DemoPage& a, const DemoPage& b) { return a.order < b.order; });
    // "Video window/Overlays" picks a tab, then the tab of that page's own tab widget.
    const QStringList pagePath = parser.value(page).split(QLatin1Char('/'));
    for (const DemoPage& p : pages) {
        QWidget* widget = p.create();
        const int i = tabs->addTab(widget, p.title);
        if (!parser.isSet(page) || !p.title.startsWith(pagePath.first(), Qt::CaseInsensitive))
            continue;
        tabs->setCurrentIndex(i);
        auto* inner = qobject_cast<QTabWidget*>(widget);
        if (!inner)
            inner = widget->findChild<QTabWidget*>();
        for (int j = 0; inner && pagePath.size() > 1 && j < inner->count(); ++j) {
            if (inner->tabText(j).startsWith(pagePath.at(1), Qt::CaseInsensitive))
                inner->setCurrentIndex(j);
        }
    }
    window.resize(qRound(1280 * factor), qRound(800 * factor));
    window.show();

    if (parser.isSet(shot)) {
        const QString file = shotFile;
        // Let layouts settle, queued work (simulated devices) arrive and the badges count their
        // first second before rendering.
        QTimer::singleShot(1500, &window, [&window, file] {
            const bool ok = window.grab().save(file);
            QApplication::exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}
