// The device interface's slot positions and record layouts, and the recording fake.
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/LogCapture.h"

#include "logic/DeviceSdk.h"
#include "logic/IClientUiElement.h"
#include "logic/QvLogic.h"

#include <QWidget>
#include <QtConcurrent/QtConcurrent>
#include <QtTest>
#include <cstring>

namespace {
// The client's owners are widgets first and UI elements second.
struct OwnerWidget : QWidget, IClientUiElement {
    // Keeps only the code, not the pointer, because the caller's parameter is a local that the
    // list may outlive.
    void setNotify(const QV::_NOTIFY_PARAM* p) override { codes << p->code; }
    QList<int> codes;
};

// Itanium C++ ABI: a pointer to a virtual member function holds 1 + the byte offset
// of its slot in the virtual table.
template<typename Pmf>
int slotOf(Pmf pmf)
{
    // The copy below reads two words, so a member pointer of any other size must stop the build.
    // Only the first word is used; the second adjusts the object pointer and says nothing about
    // the slot.
    static_assert(sizeof(Pmf) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer");
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &pmf, sizeof raw);
    // The added 1 is taken off and the byte offset divided by the pointer size. With 8-byte
    // pointers, a raw value of 97 gives (97 - 1) / 8 = slot 12.
    return int((raw[0] - 1) / std::ptrdiff_t(sizeof(void*)));
}
} // namespace

// Checks the binary side of the device interface first, then the fakes other tests build on. The
// tests share QvLogic::m_ClientSdk, so a test that calls through it needs its own FakeClientSdk
// alive for as long as the calls run.
class TestDeviceSdk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Slots count from zero in declaration order, so a virtual function added, removed or moved in
    // an interface shifts those after it. Code compiled against the old order would then call the
    // wrong function, although everything still builds.
    void virtualSlots_data()
    {
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("expected");
        QTest::newRow("QueryOnlineState") << slotOf(&IDeviceApi::QueryOnlineState) << 12;
        QTest::newRow("QueryRecordDate") << slotOf(&IDeviceApi::QueryRecordDate) << 17;
        QTest::newRow("DeviceTiming") << slotOf(&IDeviceApi::DeviceTiming) << 18;
        QTest::newRow("PtzControl") << slotOf(&IDeviceApi::PtzControl) << 21;
        QTest::newRow("GetPtzSpeed") << slotOf(&IDeviceApi::GetPtzSpeed) << 22;
        QTest::newRow("SetPtzSpeed") << slotOf(&IDeviceApi::SetPtzSpeed) << 23;
        QTest::newRow("GetPtzPresetInfo") << slotOf(&IDeviceApi::GetPtzPresetInfo) << 24;
        QTest::newRow("SetPtzPreset") << slotOf(&IDeviceApi::SetPtzPreset) << 25;
        QTest::newRow("ClearPtzPreset") << slotOf(&IDeviceApi::ClearPtzPreset) << 26;
        QTest::newRow("CallPtzPreset") << slotOf(&IDeviceApi::CallPtzPreset) << 27;
        QTest::newRow("GetPtzCruise") << slotOf(&IDeviceApi::GetPtzCruise) << 28;
        QTest::newRow("SetPtzCruise") << slotOf(&IDeviceApi::SetPtzCruise) << 29;
        QTest::newRow("ClearPtzCruise") << slotOf(&IDeviceApi::ClearPtzCruise) << 30;
        QTest::newRow("StartPtzCruise") << slotOf(&IDeviceApi::StartPtzCruise) << 31;
        QTest::newRow("StopPtzCruise") << slotOf(&IDeviceApi::StopPtzCruise) << 32;
        // This slot counts in the table of IPnClientSdk, a different interface, so it is unrelated
        // to the numbers above.
        QTest::newRow("GetDeviceApi") << slotOf(&IPnClientSdk::GetDeviceApi) << 5;
    }
    void virtualSlots()
    {
        QFETCH(int, actual);
        QFETCH(int, expected);
        QCOMPARE(actual, expected);
    }

    void recordDefaults()
    {
        // Declared without braces, so the expected values must come from the types' own
        // initialisation. A plain field without one would hold garbage here.
        RecordDateQuery q;
        QCOMPARE(q.kind, 19u);
        QCOMPARE(q.flag, 0u);
        PtzPresetPoint p;
        QCOMPARE(p.id, 0);
        QVERIFY(p.name.empty());
        QCOMPARE(p.speed + p.enabled + p.special + p.dwell, 0);
        PtzCruiseRoute r;
        QCOMPARE(r.index + r.enabled, 0);
        QVERIFY(r.points.empty());
    }

    void fakeRecordsCallsFromManyThreads()
    {
        FakeDeviceApi api;
        FakeClientSdk sdk(&api);
        // Constructing the fake is enough to install it as the client's SDK. The worker lambda
        // below captures nothing and depends on this pointer.
        QCOMPARE(QvLogic::m_ClientSdk, static_cast<IPnClientSdk*>(&sdk));
        api.setDelay(QStringLiteral("QueryRecordDate"), 2);
        api.setRecordDays("dev", 3, {1, 5, 9});
        QList<int> threads;
        for (int i = 0; i < 16; ++i)
            threads << i;
        // blockingMap returns only after all 16 calls have finished, so the counts below need no
        // waiting. Each call has its own query and list, which leaves the fake as the only state
        // the threads share.
        QtConcurrent::blockingMap(threads, [](int i) {
            RecordDateQuery q;
            q.channel = 3;
            q.startTime = uint32_t(i);
            std::list<int> days;
            QCOMPARE(QvLogic::m_ClientSdk->GetDeviceApi()->QueryRecordDate("dev", &q, &days), 0);
            QCOMPARE(days, (std::list<int> {1, 5, 9}));
        });
        QCOMPARE(api.count(QStringLiteral("QueryRecordDate")), 16);
        QCOMPARE(sdk.deviceApiRequests(), 16);
        // The pool may run the calls one after another on a small machine, so an overlap of two or
        // more can't be demanded.
        QVERIFY(api.maxConcurrent(QStringLiteral("QueryRecordDate")) >= 1);

        PtzControlCmd cmd {1, 0, 8, 0, 1, 5};
        api.setResult(QStringLiteral("PtzControl"), -3);
        QCOMPARE(api.PtzControl("dev", &cmd), -3);
        cmd.isPress = 0; // the fake keeps its own copy
        QCOMPARE(api.calls(QStringLiteral("PtzControl")).at(0).cmd.isPress, 1);
    }
    void fakeHoldsUntilReleased()
    {
        FakeDeviceApi api;
        api.hold(QStringLiteral("GetPtzSpeed"));
        api.setSpeed(9);
        // The lambda holds api by reference. The result() at the end waits for the worker, so api
        // is still alive when the call returns.
        QFuture<int> f = QtConcurrent::run([&api] { return api.GetPtzSpeed("d", 1); });
        // Without this wait the next check would also pass when the worker had merely not started
        // yet.
        QVERIFY(api.waitForCalls(QStringLiteral("GetPtzSpeed"), 1));
        QVERIFY(!f.isFinished()); // the call is inside the hold
        // Must come before result(), which would otherwise wait for a call that is still held.
        api.release(QStringLiteral("GetPtzSpeed"));
        QCOMPARE(f.result(), 9);
    }

    void notifyReachesTheOwnersSecondBase()
    {
        OwnerWidget owner;
        IClientUiElement element;
        // The owner is handed over as its first base. IClientUiElement lies at another address
        // inside the object, so the element has to convert the pointer properly; reinterpreting it
        // would call through the wrong virtual table.
        element.init(QV::TAB_LIVE, QV::STATE_NORMAL, static_cast<QWidget*>(&owner));
        QCOMPARE(element.tab(), QV::TAB_LIVE);
        QV::_NOTIFY_PARAM p;
        p.code = QV::NOTIFY_VIEW_CHOSEN;
        element.notify(&p);
        // A null parameter must not reach the owner: the list below still holds a single code.
        element.notify(nullptr);
        QCOMPARE(owner.codes, QList<int> {QV::NOTIFY_VIEW_CHOSEN});

        // A second init replaces the owner, here with none, while the old one is still alive to
        // show that it hears nothing.
        element.init(QV::TAB_LIVE, QV::STATE_NORMAL, nullptr);
        element.notify(&p); // no owner: nothing is sent
        QCOMPARE(owner.codes.size(), 1);
    }

    void logCapture()
    {
        LogCapture log;
        qDebug("setMiddleDateTime() dt:%s invalid.", "x");
        QVERIFY(log.hasLine(QStringLiteral("setMiddleDateTime() dt:x invalid.")));
        {
            // Captures nest: the inner one takes the messages while it lives, and its end hands
            // them back to the outer one, which never sees "inner".
            LogCapture inner;
            qDebug() << "inner";
            QVERIFY(inner.contains(QStringLiteral("inner")));
        }
        qDebug() << "outer";
        QVERIFY(log.contains(QStringLiteral("outer")));
        QVERIFY(!log.contains(QStringLiteral("inner")));
    }
};

QTEST_MAIN(TestDeviceSdk)
#include "tst_devicesdk.moc"
