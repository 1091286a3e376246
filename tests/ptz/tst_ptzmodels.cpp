// The preset, cruise and cruise-point models.
#include "tests/ptz/PtzTestUtil.h"
#include "tests/support/SiteBuilder.h"

#include "ptz/VPtzModels.h"
#include "ptz/VPtzWidgets.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
PresetData preset(int number, const QString& name, bool set, bool special = false, int devType = 201)
{
    return ptzPreset(number, name, set, special, devType);
}
} // namespace

class TestPtzModels : public QObject {
    Q_OBJECT

    TestSpeedSlider m_speed;
    VPtzSlider*& m_slider = m_speed.slider;

private Q_SLOTS:
    void initTestCase() { registerPtzMetaTypes(); }
    void init()
    {
        Site::reset();
        m_speed.reset();
    }

    void presetRoles()
    {
        VPtzPresetModel m(m_slider);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        m.refreshPresetList(
            {preset(9, "Nine", true), preset(2, "Preset2", false), preset(40, "Tracking on", false, true)});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.index(0, 0).data(), QVariant(1)); // position, not number
        QCOMPARE(m.index(2, 0).data(), QVariant(3));
        QCOMPARE(m.index(0, 1).data().toString(), QStringLiteral("Nine"));
        QVERIFY(!m.index(0, 2).data().isValid());
        QCOMPARE(m.index(0, 0).data(PtzDisabledRole), QVariant(false)); // set
        QCOMPARE(m.index(1, 0).data(PtzDisabledRole), QVariant(true)); // unset, ordinary
        QCOMPARE(m.index(2, 0).data(PtzDisabledRole), QVariant(false)); // special
        QCOMPARE(m.index(2, 0).data(PtzSpecialRole), QVariant(true));
        QVERIFY(!m.index(0, 0).data(Qt::ToolTipRole).isValid());
        QVERIFY(!m.data(QModelIndex()).isValid());
    }

    void presetEditFlags_data()
    {
        QTest::addColumn<int>("devType");
        QTest::addColumn<bool>("special");
        QTest::addColumn<bool>("editable");
        QTest::newRow("201") << 201 << false << true;
        QTest::newRow("108") << 108 << false << true;
        QTest::newRow("102") << 102 << false << false;
        QTest::newRow("107") << 107 << false << false;
        QTest::newRow("201 special") << 201 << true << false;
    }
    void presetEditFlags()
    {
        QFETCH(int, devType);
        QFETCH(bool, special);
        QFETCH(bool, editable);
        VPtzPresetModel m(m_slider);
        m.refreshPresetList({preset(1, "A", true, special, devType)});
        QCOMPARE(bool(m.flags(m.index(0, 1)) & Qt::ItemIsEditable), editable);
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(m.flags(m.index(0, 2)) & Qt::ItemIsEditable));
    }

    // One pending name for the whole table: typed into one row, used by the next Set of any row.
    void pendingNameAcrossRows()
    {
        VPtzPresetModel m(m_slider);
        QList<PresetData> rows;
        for (int i = 1; i <= 6; ++i)
            rows << preset(i, QStringLiteral("P%1").arg(i), i != 5);
        m.refreshPresetList(rows);
        QSignalSpy set(&m, &VPtzPresetModel::setPresetPos);
        m_slider->setValue(6);
        QVERIFY(m.setData(m.index(2, 1), QStringLiteral("Gate")));
        QCOMPARE(m.index(2, 1).data().toString(), QStringLiteral("P3")); // the row keeps its name
        m.clickTableBtn(4, 1);
        QCOMPARE(set.count(), 1);
        PresetData sent = set.at(0).at(0).value<PresetData>();
        QCOMPARE(sent.number, 5);
        QCOMPARE(sent.name, QStringLiteral("Gate"));
        QVERIFY(sent.isSet);
        QCOMPARE(set.at(0).at(1).toInt(), 6);
        QCOMPARE(m.index(2, 1).data().toString(), QStringLiteral("P3"));
        // The pending name was used up.
        m.clickTableBtn(3, 1);
        QCOMPARE(set.at(1).at(0).value<PresetData>().name, QStringLiteral("P4"));
        // Typing a row's own name again clears what was pending.
        QVERIFY(m.setData(m.index(0, 1), QStringLiteral("Other")));
        QVERIFY(!m.setData(m.index(1, 1), QStringLiteral("P2")));
        m.clickTableBtn(0, 1);
        QCOMPARE(set.at(2).at(0).value<PresetData>().name, QStringLiteral("P1"));
        // Any other setData clears it too.
        QVERIFY(m.setData(m.index(0, 1), QStringLiteral("Other")));
        QVERIFY(!m.setData(m.index(0, 0), 7));
        m.clickTableBtn(0, 1);
        QCOMPARE(set.at(3).at(0).value<PresetData>().name, QStringLiteral("P1"));
    }

    void presetButtons()
    {
        VPtzPresetModel m(m_slider);
        m.refreshPresetList({preset(1, "Set", true), preset(2, "Unset", false), preset(3, "Special", false, true)});
        QSignalSpy call(&m, &VPtzPresetModel::callPreset);
        QSignalSpy set(&m, &VPtzPresetModel::setPresetPos);
        QSignalSpy clear(&m, &VPtzPresetModel::clearPreset);
        BoxAnswer box;
        m.clickTableBtn(1, 0); // call an unset preset
        m.clickTableBtn(2, 1); // set a special preset
        m.clickTableBtn(1, 2); // delete an unset preset: no question
        m.clickTableBtn(3, 0);
        m.clickTableBtn(-1, 1);
        m.clickTableBtn(0, 3);
        QCOMPARE(call.count() + set.count() + clear.count() + box.shown, 0);
        m_slider->setValue(9);
        m.clickTableBtn(0, 0);
        QCOMPARE(call.count(), 1);
        QCOMPARE(call.at(0).at(0).value<PresetData>().number, 1);
        QCOMPARE(call.at(0).at(1).toInt(), 9);
        m.clickTableBtn(1, 1);
        QCOMPARE(set.count(), 1);
        QVERIFY(set.at(0).at(0).value<PresetData>().isSet);
    }

    void deleteAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteAsks()
    {
        QFETCH(bool, yes);
        VPtzPresetModel m(m_slider);
        m.refreshPresetList({preset(4, "Door", true)});
        QSignalSpy clear(&m, &VPtzPresetModel::clearPreset);
        BoxAnswer box;
        m_slider->setValue(3);
        answerNextBox(yes ? QvMessageBox::Yes : QvMessageBox::No, &box);
        m.clickTableBtn(0, 2);
        QCOMPARE(box.shown, 1);
        QCOMPARE(box.text, QStringLiteral("Confirm to delete?"));
        QCOMPARE(box.title, QStringLiteral("Note"));
        QCOMPARE(clear.count(), yes ? 1 : 0);
        if (yes) {
            const PresetData sent = clear.at(0).at(0).value<PresetData>();
            QCOMPARE(sent.number, 4);
            QVERIFY(!sent.isSet);
            QCOMPARE(clear.at(0).at(1).toInt(), 3);
        }
    }

    // The rows change while the question is open: the answer no longer applies.
    void deleteAfterRowsChanged()
    {
        VPtzPresetModel m(m_slider);
        m.refreshPresetList({preset(4, "Door", true)});
        QSignalSpy clear(&m, &VPtzPresetModel::clearPreset);
        QTimer::singleShot(0, &m, [&m] { m.refreshPresetList({preset(8, "Other camera", true)}); });
        BoxAnswer box;
        answerNextBox(QvMessageBox::Yes, &box);
        m.clickTableBtn(0, 2);
        QCOMPARE(box.shown, 1);
        QCOMPARE(clear.count(), 0);
        QVERIFY(m.index(0, 0).isValid());
    }

    void cruiseNames()
    {
        VPtzCruiseModel m;
        QStringList names;
        buildCruiseNameList(names, 201);
        m.refreshCruiseList(names);
        QCOMPARE(m.rowCount(), 8);
        QCOMPARE(m.columnCount(), 2);
        QCOMPARE(m.index(7, 0).data().toString(), QStringLiteral("Cruise route 8"));
        QVERIFY(!m.index(0, 1).data().isValid());
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
        QSignalSpy rename(&m, &VPtzCruiseModel::renameCruise);
        QVERIFY(!m.setData(m.index(1, 0), QStringLiteral("Cruise route 2")));
        QVERIFY(m.setData(m.index(1, 0), QStringLiteral("Night")));
        QCOMPARE(rename.count(), 1);
        QCOMPARE(rename.at(0), (QVariantList {1, QStringLiteral("Night")}));
        QCOMPARE(m.index(1, 0).data().toString(), QStringLiteral("Night"));
    }

    void dwellClamping_data()
    {
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("2") << QVariant(QStringLiteral("2")) << 5;
        QTest::newRow("4000") << QVariant(QStringLiteral("4000")) << 3600;
        QTest::newRow("60") << QVariant(QStringLiteral("60")) << 60;
        QTest::newRow("5") << QVariant(5) << 5;
        QTest::newRow("3600") << QVariant(3600) << 3600;
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 5;
        QTest::newRow("negative") << QVariant(QStringLiteral("-10")) << 5;
    }
    void dwellClamping()
    {
        QFETCH(QVariant, typed);
        QFETCH(int, stored);
        VPtzCruiseEditModel m(m_slider);
        m.refreshCruiseContent(1, {1}, {30});
        QVERIFY(m.setData(m.index(0, 1), typed, Qt::EditRole));
        QCOMPARE(m.index(0, 1).data().toString(), QString::number(stored));
    }

    void points()
    {
        VPtzCruiseEditModel m(m_slider);
        QList<PresetData> presets;
        for (int i = 1; i <= 5; ++i)
            presets << preset(i, QStringLiteral("P%1").arg(i), true, false, 108);
        m.refreshPresetList(presets);
        QCOMPARE(m.addPoint(-1), 0); // empty editor: appended
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("P1"));
        QCOMPARE(m.index(0, 1).data().toString(), QStringLiteral("5"));
        QCOMPARE(m.addPoint(-1), 1);
        QCOMPARE(m.addPoint(0), 1); // inserted after row 0
        QCOMPARE(m.addPoint(99), 3); // out of range: appended
        QCOMPARE(m.rowCount(), 4);

        m.refreshCruiseContent(3, {7, 2, 4}, {10, 20, 30});
        QCOMPARE(m.index(0, 0).data().toString(), QString()); // only five names are known
        QCOMPARE(m.index(0, 0).data(PtzPresetIndexRole), QVariant(6));
        QCOMPARE(m.index(1, 0).data().toString(), QStringLiteral("P2"));
        QCOMPARE(m.index(0, 0).data(PtzPresetNamesRole).toStringList().size(), 5);
        QCOMPARE(m.index(2, 0).data(PtzDisabledRole), QVariant(108));
        QVERIFY(!m.index(0, 1).data(PtzPresetNamesRole).isValid());
        QVERIFY(m.setData(m.index(0, 0), 2, PtzPresetIndexRole)); // choice index 2 is preset 3
        QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("P3"));
        QVERIFY(!m.setData(m.index(0, 0), 2, Qt::EditRole));

        m.swapPoints(0, 2);
        m.deletePoint(1);
        m.swapPoints(0, 9); // ignored
        m.deletePoint(-1);
        QSignalSpy save(&m, &VPtzCruiseEditModel::saveCruise);
        m_slider->setValue(8);
        m.saveData();
        QCOMPARE(save.count(), 1);
        QCOMPARE(save.at(0).at(0).toInt(), 3);
        QCOMPARE(save.at(0).at(1).value<QList<int>>(), (QList<int> {4, 3}));
        QCOMPARE(save.at(0).at(2).value<QList<int>>(), (QList<int> {30, 10}));
        QCOMPARE(save.at(0).at(3).toInt(), 8);

        // A device that sends fewer dwell times than points.
        m.refreshCruiseContent(2, {1, 2}, {15});
        QCOMPARE(m.index(1, 1).data().toString(), QStringLiteral("0"));
        m.saveData();
        QCOMPARE(save.at(1).at(2).value<QList<int>>(), (QList<int> {15, 0}));
    }

    void editFlagsAndHeader()
    {
        VPtzCruiseEditModel m(m_slider);
        m.refreshCruiseContent(1, {1}, {5});
        QCOMPARE(m.flags(m.index(0, 0)),
                 Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDropEnabled);
        QCOMPARE(m.flags(m.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        QCOMPARE(m.flags(QModelIndex()), Qt::NoItemFlags);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Preset"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Time(s)"));
        QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x81);
        QCOMPARE(m.index(0, 0).data(PtzDisabledRole), QVariant(-1)); // no preset list yet
    }
};

QTEST_MAIN(TestPtzModels)
#include "tst_ptzmodels.moc"
