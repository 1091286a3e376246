// Every registered widget family under the seeded random driver, each against a watchdog.
#include "controls/OpenFolder.h"
#include "tests/hostile/HostileDriver.h"
#include "tests/support/SiteBuilder.h"
#include "tests/support/WebTestMain.h"

#include <QLoggingCategory>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {
constexpr quint32 kSeed = 20261230;
constexpr int kWatchdogSeconds = 120; // per family, ASan and UBSan included

// Aborts the process when the family has not finished in time: a hang becomes a failure.
class Watchdog {
public:
    explicit Watchdog(const QString& family)
        : m_family(family.toStdString())
        , m_thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_done.wait_for(lock, std::chrono::seconds(kWatchdogSeconds), [this] { return m_finished; })) {
                std::fprintf(stderr, "hostile: family \"%s\" hung for %d s\n", m_family.c_str(), kWatchdogSeconds);
                std::abort();
            }
        })
    { }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::string m_family;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};
} // namespace

class TestHostile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Hostile input makes the widgets and Qt talk a lot; only crashes and hangs matter here.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nqt.*.warning=false"));
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        // An open-folder button pressed at random must not start the desktop's file manager.
        QvOpenFolder::setOpener([](const QString&) {});
    }
    void families_data()
    {
        QTest::addColumn<int>("index");
        QList<HostileFamily>& all = hostileFamilies();
        std::sort(all.begin(), all.end(),
                  [](const HostileFamily& a, const HostileFamily& b) { return a.name < b.name; });
        QVERIFY(!all.isEmpty());
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).name)) << i;
    }
    void families()
    {
        QFETCH(int, index);
        const HostileFamily& family = hostileFamilies().at(index);
        Site::reset();
        Watchdog watchdog(family.name);
        // QV_HOSTILE_SEED explores other runs by hand; CI keeps the fixed seed.
        const quint32 seed = kSeed + quint32(qEnvironmentVariableIntValue("QV_HOSTILE_SEED"));
        HostileDriver driver(seed + quint32(qHash(family.name)), family.budget);
        family.run(driver);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(driver.calls() > 0);
    }
};

QV_WEB_TEST_MAIN(TestHostile)
#include "tst_hostile.moc"
