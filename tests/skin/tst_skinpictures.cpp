// The placeholder skin against the picture names the library's sources use: every name has a
// picture, none is a lettered tile, and pictures that tell states or actions apart differ.
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

namespace {

// Paths are taken relative to QV_SOURCE_DIR and searched with their subfolders. A picture named
// only in a folder that is not listed here is not checked.
const char* const kSourceFolders[] = {"controls", "frame", "ptz", "timeline", "trees", "web", "logic", "include"};

// "<path> <how>" lines written by the skin generator, by the picture's file name.
QMultiHash<QString, QString> readManifest()
{
    // A multi-hash, because two manifest paths in different folders can end in the same file name
    // and both entries must be kept.
    QMultiHash<QString, QString> how;
    QFile f(qvSkinMgr()->skinRoot() + QStringLiteral("/manifest.txt"));
    // A manifest that cannot be opened gives an empty hash, which initTestCase() turns into a
    // failure.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return how;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const int space = line.indexOf(QLatin1Char(' '));
        // Only the first space splits, so the second part may hold spaces itself: "a/check.png
        // drawn tick" is stored as "check.png" with "drawn tick". Lines without a space, or
        // starting with one, are skipped.
        if (space > 0)
            how.insert(QFileInfo(line.left(space)).fileName(), line.mid(space + 1));
    }
    return how;
}

// Picture names in the library's sources; "%1" stands for a part filled in at run time.
QSet<QString> namesInSources()
{
    // The slash is not in the class, so "icons/nav_live.png" yields just "nav_live.png", the form
    // the manifest keys have. The percent sign is, so "nav_%1.png" is caught whole. Names in
    // source comments count too.
    static const QRegularExpression name(QStringLiteral("([A-Za-z0-9_%-]+\\.(?:png|gif))"));
    QSet<QString> names;
    for (const char* folder : kSourceFolders) {
        QDirIterator it(QStringLiteral(QV_SOURCE_DIR "/") + QLatin1String(folder), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (const QRegularExpressionMatch& m : name.globalMatch(text))
                names.insert(m.captured(1));
        }
    }
    return names;
}

} // namespace

class TestSkinPictures : public QObject {
    Q_OBJECT

    QMultiHash<QString, QString> m_how;

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs this slot first and skips the test functions if it fails, so they can rely
        // on m_how being filled.
        m_how = readManifest();
        QVERIFY2(!m_how.isEmpty(), "the skin generator wrote no manifest");
    }

    void everyNameHasAPictureThatIsNoTile()
    {
        const QSet<QString> names = namesInSources();
        // Guards against an empty pass: with a wrong source folder or unreadable files the loop
        // below would have nothing to check and would succeed.
        QVERIFY(names.size() > 50);
        QStringList missing, tiles;
        for (const QString& n : names) {
            QStringList files;
            if (n.contains(QLatin1String("%1"))) {
                // A name completed at run time: every picture it can name.
                const QString literal = QString(n).remove(QStringLiteral("%1"));
                // "%1.png" leaves ".png", whose base name is empty. Such a name would match nearly
                // every picture and prove nothing, so it is left out.
                if (QFileInfo(literal).completeBaseName().isEmpty())
                    continue;
                // The fixed parts are escaped after the split, so their dots match only dots.
                // "nav_%1.png" becomes "nav_", one or more letters, digits or underscores, then
                // ".png": it finds nav_live.png but not nav_.png.
                QStringList parts = n.split(QStringLiteral("%1"));
                for (QString& part : parts)
                    part = QRegularExpression::escape(part);
                const QRegularExpression re(
                    QRegularExpression::anchoredPattern(parts.join(QStringLiteral("[A-Za-z0-9_]+"))));
                // keys() repeats a file name that has several entries, so a file may be listed
                // twice; removeDuplicates() below tidies the report.
                for (const QString& file : m_how.keys())
                    if (re.match(file).hasMatch())
                        files << file;
            } else if (m_how.contains(n)) {
                files << n;
            }
            // For a name completed at run time, one matching picture is enough.
            if (files.isEmpty())
                missing << n;
            for (const QString& file : std::as_const(files))
                for (const QString& how : m_how.values(file))
                    if (how == QLatin1String("tile"))
                        tiles << file;
        }
        // Hash order can change from run to run; sorting keeps the failure text stable.
        missing.sort();
        tiles.removeDuplicates();
        tiles.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no picture for: ") + missing.join(QLatin1Char(' '))));
        QVERIFY2(tiles.isEmpty(), qPrintable(QStringLiteral("lettered tiles: ") + tiles.join(QLatin1Char(' '))));
    }

    void picturesThatTellApartDiffer_data()
    {
        QTest::addColumn<QStringList>("files");
        // Within a row each picture must differ from the others; pictures in different rows are
        // not compared.
        QTest::newRow("playback tree check box: unchecked, partly, checked")
            << QStringList {"uncheck.png", "checkbox_nor.png", "check.png"};
        QTest::newRow("check-all header") << QStringList {"checkbox.png", "checkbox-checked.png"};
        QTest::newRow("remember login") << QStringList {"wr_radio.png", "wr_radio_sel.png"};
        QTest::newRow("tree arrows") << QStringList {"tree-arrow-open.png", "tree-arrow-close.png"};
        QTest::newRow("tree rows: add, more, view, camera, device, group")
            << QStringList {"list_add.png",           "list_more.png", "list_view.png",
                            "list_Camera_normal.png", "list_nvr.png",  "list_group.png"};
        QTest::newRow("quick replay: play, pause, stop")
            << QStringList {"quick_replay_play.png", "quick_replay_pause.png", "quick_replay_stop.png"};
        QTest::newRow("export task: start, pause, delete, open")
            << QStringList {"table_start.png", "table_pause.png", "table_delete.png", "table_openfile.png"};
        QTest::newRow("home tiles") << QStringList {"home_live.png", "home_playback.png", "home_devices.png"};
        QTest::newRow("navigation") << QStringList {"nav_live.png", "nav_images.png", "nav_playback.png",
                                                    "nav_settings.png"};
    }

    void picturesThatTellApartDiffer()
    {
        QFETCH(QStringList, files);
        QStringList drawn;
        for (const QString& f : std::as_const(files)) {
            QVERIFY2(m_how.contains(f), qPrintable(f));
            // With several entries for one file, value() returns the one inserted last.
            const QString how = m_how.value(f);
            QVERIFY2(how != QLatin1String("tile"), qPrintable(f + QStringLiteral(" is a lettered tile")));
            // Pictures are compared by their manifest text, not by their pixels: two files with
            // the same text count as looking alike.
            QVERIFY2(!drawn.contains(how), qPrintable(f + QStringLiteral(" looks like another: ") + how));
            drawn << how;
        }
    }
};

QTEST_MAIN(TestSkinPictures)
#include "tst_skinpictures.moc"
