// The Linux system-volume layer against a real PulseAudio daemon with a null sink, started
// here in a private runtime folder so the desktop's own server is never touched.
#include "VideoWndPopups.h"
#include "controls/SystemVolume.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {
// pactl's raw volume: 65536 is 100 %.
constexpr int kNorm = 65536;
// Set in a child that ends itself with a volume call under way: the socket of the server that
// never answers.
constexpr char kExitChild[] = "QV_VOLUME_EXIT_CHILD";
constexpr int kChildWaitMs = 10000;

// The reference of the step timing: takes every level, touches nothing.
class NoVolume : public QvSystemVolume::Backend {
public:
    bool readLevel(float& level) override
    {
        level = 0.5f;
        return true;
    }
    bool writeLevel(float) override { return true; }
};
} // namespace

class TestSystemVolume : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_socket;
    QString m_server;

    // Its output; false when it failed.
    bool pactl(const QStringList& args, QString* out = nullptr)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral("pactl"), args);
        if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return false;
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        return true;
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), m_server);
        return env;
    }
    // The raw volume of the sink's first channel.
    int sinkVolume()
    {
        QString out;
        if (!pactl({QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")}, &out))
            return -1;
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(":\\s*(\\d+)\\s*/")).match(out);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    bool sinkMuted()
    {
        QString out;
        return pactl({QStringLiteral("get-sink-mute"), QStringLiteral("@DEFAULT_SINK@")}, &out)
            && out.contains(QStringLiteral("yes"));
    }
    // A Unix socket that accepts connections (the kernel does) and never answers; -1 on error.
    static int listeningSocket(const QByteArray& path)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof address.sun_path)
            return -1;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // The library's connections to the daemon.
    int ourClients()
    {
        QString out;
        if (!pactl({QStringLiteral("list"), QStringLiteral("clients")}, &out))
            return -1;
        return int(out.count(QStringLiteral("application.name = \"QvCommonUI\"")));
    }
    void setSink(int percent, bool muted)
    {
        QVERIFY(pactl(
            {QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("%1%").arg(percent)}));
        QVERIFY(pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"),
                       muted ? QStringLiteral("1") : QStringLiteral("0")}));
    }

    // The daemon with one null sink, on the private socket; it answers when this returns.
    void startDaemon()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_daemon.setProcessEnvironment(env);
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                        QStringLiteral("--log-level=error"), QStringLiteral("-L"),
                        QStringLiteral("module-null-sink sink_name=qvtest"), QStringLiteral("-L"),
                        QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + m_socket});
        QVERIFY2(m_daemon.waitForStarted(5000), qPrintable(m_daemon.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(sinkVolume() >= 0, 10000);
    }
    void stopDaemon()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000))
                m_daemon.kill();
        }
    }

    // In the child: a thread inside a volume call, then exit() from this one. Never returns.
    // With forked, a child forked meanwhile ends first, while the calls go on here.
    [[noreturn]] void exitWithACallUnderWay(bool silent, bool forked)
    {
        int listener = -1;
        if (silent) {
            const QByteArray path = qgetenv(kExitChild);
            listener = listeningSocket(path);
            qputenv("PULSE_SERVER", "unix:" + path);
        }
        static std::atomic<int> answered {0};
        std::thread([silent] {
            QvSystemVolume::Backend& pulse = QvSystemVolume::platform();
            float level = 0.0f;
            do {
                if (pulse.readLevel(level) && pulse.writeLevel(1.0f - level))
                    ++answered;
            } while (!silent);
        }).detach();
        if (silent) {
            // The client's first packet is in: the read now waits for an answer that never comes.
            pollfd pending {listener, POLLIN, 0};
            ::poll(&pending, 1, kChildWaitMs);
            pollfd hello {::accept(listener, nullptr, nullptr), POLLIN, 0};
            ::poll(&hello, 1, kChildWaitMs);
        } else {
            for (int ms = 0; answered.load() < 3 && ms < kChildWaitMs; ++ms)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (forked) {
            const pid_t pid = ::fork();
            if (pid == 0)
                std::exit(0);
            int status = -1;
            for (int ms = 0; ::waitpid(pid, &status, WNOHANG) == 0 && ms < kChildWaitMs; ++ms)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (::waitpid(pid, &status, WNOHANG) == 0)
                ::kill(pid, SIGKILL);
            std::printf("forked child: %s\n", WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "ended" : "failed");
        }
        m_dir.remove();
        std::printf("exit with a volume call under way, %d answered\n", answered.load());
        std::fflush(stdout);
        std::exit(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(kExitChild))
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            QSKIP("pulseaudio is not installed (scripts/packages.txt)");
        QVERIFY(m_dir.isValid());
        m_socket = m_dir.filePath(QStringLiteral("native"));
        m_server = QStringLiteral("unix:") + m_socket;
        qputenv("PULSE_SERVER", m_server.toUtf8());
        startDaemon();
    }

    void cleanupTestCase() { stopDaemon(); }

    void readsTheDefaultSink_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("shown");
        QTest::newRow("29 %") << 29 << false << 29;
        QTest::newRow("45 %") << 45 << false << 45;
        QTest::newRow("full") << 100 << false << 100;
        QTest::newRow("over-amplified holds at 100") << 130 << false << 100;
        QTest::newRow("muted reads silent") << 60 << true << 0;
    }
    void readsTheDefaultSink()
    {
        QFETCH(int, percent);
        QFETCH(bool, muted);
        QFETCH(int, shown);
        setSink(percent, muted);
        VolumeMenu menu;
        QCOMPARE(menu.volume(), shown);
        // Refreshes leave the device where it was.
        const int before = sinkVolume();
        menu.updateVolume();
        menu.updateVolume();
        QCOMPARE(sinkVolume(), before);
        QCOMPARE(sinkMuted(), muted);
    }

    // Every percent set by the desktop's tools reads back as itself, though the server keeps it
    // in 1/65536 steps a hair below.
    void readsEveryPercentAsSet()
    {
        setSink(50, false);
        VolumeMenu menu;
        QList<int> wrong;
        for (int percent = 0; percent <= 100; ++percent) {
            setSink(percent, false);
            menu.updateVolume();
            if (menu.volume() != percent)
                wrong << percent;
        }
        QCOMPARE(wrong, QList<int>());
    }

    // Writes are queued, not waited for: the device follows shortly after each step.
    void writesTheDefaultSink()
    {
        setSink(60, true);
        VolumeMenu menu;
        QSignalSpy mute(&menu, &VolumeMenu::muteStateChanged);
        QSlider* slider = menu.findChild<QSlider*>();
        slider->setValue(25); // audible again: lifts the mute
        QTRY_COMPARE(sinkVolume(), kNorm / 4);
        QTRY_VERIFY(!sinkMuted());
        slider->setValue(0);
        QTRY_COMPARE(sinkVolume(), 0);
        slider->setValue(70);
        QTRY_COMPARE(sinkVolume(), qRound(kNorm * 0.7));
        QCOMPARE(mute.count(), 3);
        QCOMPARE(mute.at(0).at(0).toBool(), false);
        QCOMPARE(mute.at(1).at(0).toBool(), true);
        QCOMPARE(mute.at(2).at(0).toBool(), false);
        menu.updateVolume();
        QCOMPARE(menu.volume(), 70);
    }

    // A burst of slider steps goes over one connection, in order: a read right after it sees
    // the last step. Prints the GUI thread's time per slider step, beside the same steps over a
    // backend that does nothing (the slider's own cost and this machine's scheduling), in
    // interleaved rounds.
    void sliderStepsDoNotWait()
    {
        setSink(50, false);
        VolumeMenu menu;
        QSlider* slider = menu.findChild<QSlider*>();
        NoVolume none;
        constexpr int kRounds = 8;
        constexpr int kStepsPerRound = 50;
        std::vector<qint64> pulse;
        std::vector<qint64> reference;
        QElapsedTimer clock;
        int step = 0;
        for (int round = 0; round < 2 * kRounds; ++round) {
            const bool onPulse = round % 2 == 1;
            QvSystemVolume::install(onPulse ? nullptr : &none);
            std::vector<qint64>& costs = onPulse ? pulse : reference;
            for (int i = 0; i < kStepsPerRound; ++i) {
                ++step;
                const int value = (step * 7) % 101;
                clock.start();
                slider->setValue(value == slider->value() ? (value + 1) % 101 : value);
                costs.push_back(clock.nsecsElapsed());
            }
        }
        QvSystemVolume::install(nullptr);
        slider->setValue(slider->value() == 42 ? 43 : 42);
        const int last = slider->value();
        menu.updateVolume();
        QCOMPARE(menu.volume(), last);
        QTRY_COMPARE(sinkVolume(), qRound(kNorm * last / 100.0));
        const auto print = [](const char* what, std::vector<qint64>& costs) {
            std::sort(costs.begin(), costs.end());
            qInfo("GUI thread per slider step, %s, %d steps: median %.1f us, 99th %.1f us, worst %.1f us", what,
                  int(costs.size()), costs[costs.size() / 2] / 1e3, costs[costs.size() * 99 / 100] / 1e3,
                  costs.back() / 1e3);
        };
        print("PulseAudio", pulse);
        print("no backend", reference);
        QCOMPARE(ourClients(), 1);
    }

    void rangeIsChecked_data()
    {
        QTest::addColumn<float>("level");
        QTest::newRow("above 1") << 1.01f;
        QTest::newRow("below 0") << -0.1f;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
    }
    void rangeIsChecked()
    {
        QFETCH(float, level);
        QvSystemVolume::Backend& pulse = QvSystemVolume::platform();
        setSink(40, false);
        float read = 0.0f;
        QVERIFY(pulse.readLevel(read));
        QVERIFY(!pulse.writeLevel(level));
        // A read answers after any write sent before it on the one connection.
        QVERIFY(pulse.readLevel(read));
        QCOMPARE(qRound(read * 100), 40);
        QCOMPARE(sinkVolume(), qRound(kNorm * 0.4));
    }

    // A server that goes away fails every call at once, never spawns another, and the next
    // call after it is back connects again; the slider keeps its value meanwhile.
    void serverGoneFailsThenReconnects()
    {
        setSink(50, false);
        VolumeMenu menu;
        QCOMPARE(menu.volume(), 50);
        stopDaemon();
        QElapsedTimer clock;
        clock.start();
        float level = 0.5f;
        QVERIFY(!QvSystemVolume::platform().readLevel(level));
        QVERIFY(!QvSystemVolume::platform().writeLevel(0.2f));
        menu.updateVolume();
        menu.findChild<QSlider*>()->setValue(30);
        // Nowhere to connect to: no server is started for it.
        qputenv("PULSE_SERVER", QByteArray("unix:") + m_dir.filePath(QStringLiteral("nobody")).toUtf8());
        QVERIFY(!QvSystemVolume::platform().readLevel(level));
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(level, 0.5f);
        QCOMPARE(menu.volume(), 30);
        // One that takes the connection and never answers: the read gives up after its time-out.
        const QByteArray silentPath = m_dir.filePath(QStringLiteral("silent")).toUtf8();
        // Left open to the end: a given-up connection must not be what later calls use.
        const int silent = listeningSocket(silentPath);
        QVERIFY(silent >= 0);
        const auto closeSilent = qScopeGuard([silent] { ::close(silent); });
        qputenv("PULSE_SERVER", "unix:" + silentPath);
        clock.restart();
        const unsigned long long waitsBefore = QvSystemVolume::serverWaits();
        QVERIFY(!QvSystemVolume::platform().readLevel(level));
        qInfo("a server that never answers: the read gave up after %lld ms", clock.elapsed());
        QVERIFY(QvSystemVolume::serverWaits() > waitsBefore);
        // It counts as silent now: later reads, a new popup's and a refresh's, fail without
        // waiting for it again.
        const unsigned long long waitsSilent = QvSystemVolume::serverWaits();
        QVERIFY(!QvSystemVolume::platform().readLevel(level));
        for (int i = 0; i < 4; ++i) {
            VolumeMenu another;
            another.updateVolume();
        }
        QCOMPARE(QvSystemVolume::serverWaits(), waitsSilent);
        // A write starts another attempt there, not waited for; it is given up after the same
        // time-out, so the server back at its own address is reached again.
        QVERIFY(!QvSystemVolume::platform().writeLevel(0.2f));
        qputenv("PULSE_SERVER", m_server.toUtf8());

        startDaemon();
        setSink(35, false);
        // Reads fail at once while the server counts as silent; the attempt they keep under way
        // reaches the daemon, whose first answer ends the silence, well before its cool-down.
        QTRY_VERIFY_WITH_TIMEOUT(QvSystemVolume::platform().readLevel(level), 8000);
        QCOMPARE(qRound(level * 100), 35);
        menu.updateVolume();
        QCOMPARE(menu.volume(), 35);
        menu.findChild<QSlider*>()->setValue(80);
        QTRY_COMPARE(sinkVolume(), qRound(kNorm * 0.8));
    }

    // A process that ends while another thread is inside a volume call ends cleanly, whether
    // the call waits for a server that never answers or talks to one that does, and so does a
    // child forked meanwhile (it has the connection but not libpulse's thread).
    void exitWithACallUnderWay_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("forked");
        QTest::newRow("a read waits for a server that never answers") << true << false;
        QTest::newRow("reads and writes go to the daemon") << false << false;
        QTest::newRow("a forked child ends") << false << true;
    }
    void exitWithACallUnderWay()
    {
        QFETCH(bool, silent);
        QFETCH(bool, forked);
        if (qEnvironmentVariableIsSet(kExitChild))
            exitWithACallUnderWay(silent, forked);
        QProcessEnvironment env = environment();
        env.insert(QLatin1String(kExitChild), m_dir.filePath(QStringLiteral("silent-at-exit")));
        // LeakSanitizer in a forked child cannot see the threads it lacks, and reports what they
        // hold: that row is about ending at all.
        if (forked && env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("exitWithACallUnderWay:") + QLatin1String(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(3 * kChildWaitMs));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("exit with a volume call under way"), output.constData());
        QVERIFY2(silent || !output.contains(", 0 answered"), output.constData());
        QVERIFY2(!forked || output.contains("forked child: ended"), output.constData());
    }
};

QTEST_MAIN(TestSystemVolume)
#include "tst_systemvolume.moc"
