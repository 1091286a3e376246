// A fake video window with its popups: speed, record type, stream, volume and quick replay,
// and the notices the client raises when it has written a file.
#include "demo/DemoPages.h"
#include "demo/DemoSite.h"

#include "Notifications.h"
#include "PlaybackMenus.h"
#include "VideoWndPopups.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Stands in for the client's decoded picture: a dark frame with the channel's name.
class FakeVideoWindow : public QWidget {
public:
    explicit FakeVideoWindow(const QString& channel)
        : m_channel(channel)
    {
        setObjectName(QStringLiteral("fakeVideoWindow"));
        setMinimumSize(480, 270);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(0x2E, 0x3A, 0x4F));
        sky.setColorAt(1, QColor(0x14, 0x18, 0x20));
        p.fillRect(rect(), sky);
        p.fillRect(QRect(0, height() * 2 / 3, width(), height() / 3), QColor(0x26, 0x2B, 0x33));
        p.setPen(QColor(0xDD, 0xE6, 0xFF));
        p.drawText(rect().adjusted(12, 8, -12, -8), Qt::AlignLeft | Qt::AlignTop, m_channel);
        p.drawText(rect().adjusted(12, 8, -12, -8), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("2026-12-30 09:30:00"));
    }

private:
    QString m_channel;
};

class VideoWindowPage : public QWidget {
public:
    VideoWindowPage()
    {
        DemoChannel* channel = DemoSite::instance().channel(0);
        if (channel)
            m_window = channel->window;
        const QString name = channel ? QString::fromUtf8(channel->info.channelText) : QStringLiteral("Camera");

        auto* video = new FakeVideoWindow(name);
        m_speed = new SpeedMenu(this);
        m_records = new PlayBackEventFilterMenu(this);
        m_stream = new BitStreamMenu(this);
        m_volume = new VolumeMenu(this);
        m_speed->setVidoWndInfo(channel ? &m_window : nullptr);
        m_records->setVidoWndInfo(channel ? &m_window : nullptr);
        m_stream->setBitStreamType(0);

        auto* tools = new QHBoxLayout;
        auto* speedBtn = tool(tools, QStringLiteral("Speed"));
        auto* recordBtn = tool(tools, QStringLiteral("Record type"));
        auto* streamBtn = tool(tools, QStringLiteral("Stream"));
        auto* volumeBtn = tool(tools, QStringLiteral("Volume"));
        tools->addStretch();
        connect(speedBtn, &QPushButton::clicked, this, [this, speedBtn] { m_speed->showAt(below(speedBtn)); });
        connect(recordBtn, &QPushButton::clicked, this, [this, recordBtn] { m_records->showAt(below(recordBtn)); });
        connect(streamBtn, &QPushButton::clicked, this, [this, streamBtn] { m_stream->popup(below(streamBtn)); });
        connect(volumeBtn, &QPushButton::clicked, this, [this, volumeBtn] {
            m_volume->updateVolume();
            m_volume->move(volumeBtn->mapToGlobal(QPoint(0, -m_volume->height())));
            m_volume->show();
        });

        // The quick-replay strip sits on the window, as the client lays it over a live picture.
        m_replay = new QuickReplayPosMenu;
        auto* replayRow = new QHBoxLayout;
        replayRow->addStretch();
        replayRow->addWidget(m_replay);
        replayRow->addStretch();
        auto* overlay = new QVBoxLayout(video);
        overlay->addStretch();
        overlay->addLayout(replayRow);

        m_log = new QPlainTextEdit;
        m_log->setObjectName(QStringLiteral("videoWindowLog"));
        m_log->setReadOnly(true);
        m_log->setMaximumHeight(120);
        connect(m_speed, &SpeedMenu::sig_setSpeedType, this, [this](int type, bool clicked) {
            log(QStringLiteral("speed %1 (clicked %2)").arg(type).arg(clicked));
        });
        connect(m_records, &PlayBackEventFilterMenu::sig_switchRecordType, this,
                [this](int mask) { log(QStringLiteral("record types 0x%1").arg(mask, 0, 16)); });
        connect(m_stream, &BitStreamMenu::sig_setBitStreamType, this,
                [this](int type) { log(type == 0 ? QStringLiteral("stream UHD") : QStringLiteral("stream HD")); });
        connect(m_volume, &VolumeMenu::muteStateChanged, this,
                [this](bool mute) { log(mute ? QStringLiteral("muted") : QStringLiteral("sound on")); });
        connect(m_replay, &QuickReplayPosMenu::sig_seekQuickReplay, this,
                [this](int pos) { log(QStringLiteral("quick replay seek %1 s").arg(pos)); });
        connect(m_replay, &QuickReplayPosMenu::sig_pauseQuickReplay, this, [this](bool paused) {
            log(paused ? QStringLiteral("quick replay paused") : QStringLiteral("quick replay plays"));
        });
        connect(m_replay, &QuickReplayPosMenu::sig_closeQuickReplay, this,
                [this] { log(QStringLiteral("quick replay stopped")); });
        m_replay->UpdatePos(3);

        auto* windowBox = new QGroupBox(QStringLiteral("Video window"));
        auto* windowCol = new QVBoxLayout(windowBox);
        windowCol->addWidget(video, 1);
        windowCol->addLayout(tools);
        windowCol->addWidget(m_log);

        auto* notices = new QGroupBox(QStringLiteral("Notices"));
        auto* noticeCol = new QVBoxLayout(notices);
        auto* exportBtn = new QPushButton(QStringLiteral("Export finished (corner notification)"));
        exportBtn->setObjectName(QStringLiteral("raiseCornerNotification"));
        connect(exportBtn, &QPushButton::clicked, this, [] {
            const QString path = QDir::toNativeSeparators(
                QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Lobby-0930.mp4"));
            QvLowerRightCornerMessageBox::success(nullptr, path, QStringLiteral("Video exported"), true);
        });
        auto* snapBtn = new QPushButton(QStringLiteral("Snapshot (picture tip)"));
        snapBtn->setObjectName(QStringLiteral("raisePictureTip"));
        connect(snapBtn, &QPushButton::clicked, this, [video] {
            // A throw-away picture of the fake window; the tip deletes it when it ends.
            const QString path = QDir::temp().filePath(QStringLiteral("qvdemo-snapshot.jpg"));
            video->grab().save(path);
            auto* tip = new ImageTipDialog(QStringLiteral("Snapshot saved"), path, true, video->window());
            tip->setAttribute(Qt::WA_DeleteOnClose);
            tip->show();
        });
        noticeCol->addWidget(exportBtn);
        noticeCol->addWidget(snapBtn);
        noticeCol->addWidget(new QLabel(QStringLiteral("A second export of the same file within three seconds\n"
                                                       "raises no second notification.")));
        noticeCol->addStretch();

        auto* page = new QHBoxLayout(this);
        page->addWidget(windowBox, 3);
        page->addWidget(notices, 1);
    }

private:
    static QPoint below(QWidget* w) { return w->mapToGlobal(QPoint(0, w->height())); }

    QPushButton* tool(QHBoxLayout* row, const QString& text)
    {
        auto* btn = new QPushButton(text);
        btn->setObjectName(text);
        row->addWidget(btn);
        return btn;
    }

    void log(const QString& line) { m_log->appendPlainText(line); }

    QV::_VIDEO_WND_INFO m_window;
    SpeedMenu* m_speed = nullptr;
    PlayBackEventFilterMenu* m_records = nullptr;
    BitStreamMenu* m_stream = nullptr;
    VolumeMenu* m_volume = nullptr;
    QuickReplayPosMenu* m_replay = nullptr;
    QPlainTextEdit* m_log = nullptr;
};

// The popups on one side, the overlays, layout pickers and small controls on the other.
QWidget* createVideoWindowTab()
{
    auto* tabs = new QTabWidget;
    tabs->addTab(new VideoWindowPage, QStringLiteral("Popups and notices"));
    tabs->addTab(createVideoWindowOverlays(), QStringLiteral("Overlays and controls"));
    return tabs;
}

DemoPageRegistration reg(50, QStringLiteral("Video window"), [] { return createVideoWindowTab(); });

} // namespace
