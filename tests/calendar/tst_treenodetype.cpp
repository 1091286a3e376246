// Tree nodes travel through connections made by signature, queued ones included.
#include "CalendarWidget.h"

#include "logic/CTreeNodeInfo.h"
#include "logic/QvDefines.h"

#include <QtTest>

// Signal and slot both take a raw node pointer, so one object can send itself a queued call.
class NodeRelay : public QObject {
    Q_OBJECT
public:
    CTreeNodeInfo* got = nullptr;
Q_SIGNALS:
    void nodeChosen(CTreeNodeInfo* node);
public Q_SLOTS:
    void take(CTreeNodeInfo* node) { got = node; }
};

class TestTreeNodeType : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void registeredByName()
    {
        CalendarWidget calendar(nullptr, 2024, 6);
        // Looked up by name before fromType() is used here, so the name must already be registered
        // at this point.
        const QMetaType byName = QMetaType::fromName("CTreeNodeInfo*");
        QVERIFY(byName.isValid());
        QCOMPARE(byName, QMetaType::fromType<CTreeNodeInfo*>());

        NodeRelay relay;
        // A queued connection made from signature strings finds its argument type by name at run
        // time; unknown, the connection would fail.
        QVERIFY(connect(&relay, SIGNAL(nodeChosen(CTreeNodeInfo*)), &relay, SLOT(take(CTreeNodeInfo*)),
                        Qt::QueuedConnection));
        CTreeNodeInfo node(TREE_NODE_TYPE_CHANNEL, QStringLiteral("ch"), QStringLiteral("Gate"));
        Q_EMIT relay.nodeChosen(&node);
        // got is set once the event loop delivers the call.
        QTRY_COMPARE(relay.got, &node);
    }
};

QTEST_MAIN(TestTreeNodeType)
#include "tst_treenodetype.moc"
