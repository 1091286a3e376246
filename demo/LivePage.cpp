// The live view's left bar over the sample site beside a few video windows: make one current
// and the bar follows it; the gate dome loads the PTZ window, which steers the simulated dome.
#include "demo/DemoPages.h"
#include "demo/DemoSite.h"

#include "LeftBar.h"
#include "PtzMenu.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/VideoModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Stands in for a decoded picture; a click makes it the current window.
class LiveWindow : public QFrame {
public:
    // The window keeps a plain pointer to the channel and never frees it, so the channel must
    // outlive the window: paintEvent and the page's makeCurrent both read through it later.
    LiveWindow(DemoChannel* channel, std::function<void(LiveWindow*)> onClick)
        : m_channel(channel)
        , m_onClick(std::move(onClick))
    {
        setMinimumSize(240, 150);
        setObjectName(QStringLiteral("liveWindow"));
    }
    DemoChannel* channel() const { return m_channel; }
    // Only records the flag and queues a repaint. Nothing here clears the flag on the other
    // windows, so the page's makeCurrent calls this on every window, with true for one of them.
    void setCurrent(bool current)
    {
        m_current = current;
        update();
    }

protected:
    // The press does not touch m_current itself. It goes to the page through the callback, and the
    // highlight comes back through setCurrent.
    void mousePressEvent(QMouseEvent*) override { m_onClick(this); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x1C, 0x22, 0x2C));
        p.setPen(QColor(0xDD, 0xE6, 0xFF));
        const QString name = QString::fromUtf8(m_channel->info.channelText);
        p.drawText(rect().adjusted(10, 8, -10, -8), Qt::AlignLeft | Qt::AlignTop,
                   m_channel->window.bPtz ? name + QStringLiteral("  (PTZ)") : name);
        p.setPen(QPen(m_current ? QColor(0x64, 0x8F, 0xFB) : QColor(0x3A, 0x40, 0x4A), m_current ? 3 : 1));
        // The inset leaves room for the 3 pixel pen, which covers one pixel on either side of its
        // line. At 240 pixels wide the lines run at x = 1 and x = 238, so the pen fills columns 0
        // to 2 and 237 to 239 and nothing is clipped.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }

private:
    DemoChannel* m_channel;
    std::function<void(LiveWindow*)> m_onClick;
    bool m_current = false;
};

// Clicks and bar signals meet here: a click on a window goes through makeCurrent to the bar, and
// what the bar emits is written to the log. The page holds plain pointers to its widgets, which Qt
// frees with the page as their parent.
class LivePage : public QWidget {
public:
    LivePage()
    {
        demoFillResourceTrees();
        // demoFillResourceTrees resets only the carousel and playback models, so the live device
        // model has to be given its tree separately, before the bar is built over it.
        qvVideoModel()->reSetDeviceTreeNode(qvClientData()->GetPreviewTree());

        m_bar = new LeftBar(this, true);
        m_bar->addTab(QStringLiteral("View"), m_bar->createViewTab());
        m_bar->addTab(QStringLiteral("Carousel"), m_bar->createCarouselTab());
        m_bar->onDeliverDeviceListUpdated();

        auto* grid = new QGridLayout;
        const auto& channels = DemoSite::instance().channels();
        for (int i = 0; i < int(channels.size()); ++i) {
            // The window has no parent yet. It gets one when the layout holding the grid is added
            // to the page's own layout below.
            auto* w = new LiveWindow(channels[i].get(), [this](LiveWindow* wnd) { makeCurrent(wnd); });
            m_windows.append(w);
            // Three windows to a row: channel 4 lands in row 1, column 1.
            grid->addWidget(w, i / 3, i % 3);
        }

        auto* tools = new QHBoxLayout;
        // The bar shows no tab bar of its own: the client switches its pages, as these do.
        const struct {
            const char* text;
            const char* name;
            // This number goes to the bar as it is. It starts at 1, so it is not the position in
            // this array.
            int index;
        } barPages[] = {{"Devices", "barDevices", 1}, {"Views", "barViews", 2}, {"Carousels", "barCarousels", 3}};
        for (const auto& p : barPages) {
            auto* btn = new QPushButton(QString::fromLatin1(p.text));
            btn->setObjectName(QLatin1String(p.name));
            tools->addWidget(btn);
            // The index is copied into the lambda because p refers to an array that is gone once
            // the constructor returns.
            connect(btn, &QPushButton::clicked, this,
                    [this, index = p.index] { m_bar->onTabBarCurrentIndexChanged(index); });
        }
        tools->addSpacing(16);
        auto* padBtn = new QPushButton(QStringLiteral("Direction pad over the current window"));
        padBtn->setObjectName(QStringLiteral("directionPad"));
        tools->addWidget(padBtn);
        tools->addWidget(new QLabel(QStringLiteral("Click a window to make it current; the Gate dome loads the PTZ "
                                                   "window on the device page.")));
        tools->addStretch();
        connect(padBtn, &QPushButton::clicked, this, [this] { openPad(); });

        m_log = new QPlainTextEdit;
        m_log->setReadOnly(true);
        m_log->setObjectName(QStringLiteral("liveLog"));

        auto* right = new QVBoxLayout;
        right->addLayout(grid, 3);
        right->addLayout(tools);
        right->addWidget(new QLabel(QStringLiteral("Commands that reach the simulated devices, and the bar's "
                                                   "signals")));
        right->addWidget(m_log, 1);

        auto* page = new QHBoxLayout(this);
        page->addWidget(m_bar);
        setStyleSheet(demoDeviceRowSheet());
        page->addLayout(right, 1);

        // The signal may carry a null node, and then nothing is logged. The two connections below
        // keep the same guard.
        connect(m_bar, &LeftBar::sig_startPlay, this, [this](CTreeNodeInfo* node) {
            if (node)
                log(QStringLiteral("sig_startPlay ") + node->GetNodeName());
        });
        connect(m_bar, &LeftBar::sig_switchView, this, [this](CTreeNodeInfo* node) {
            if (node)
                log(QStringLiteral("sig_switchView ") + node->GetNodeName());
        });
        connect(m_bar, &LeftBar::startCarousel, this, [this](CTreeNodeInfo* node) {
            if (node)
                log(QStringLiteral("startCarousel ") + node->GetNodeName());
        });

        // The dome starts current, so the PTZ window is loaded when the page first shows.
        for (LiveWindow* w : m_windows)
            if (w->channel()->window.bPtz)
                makeCurrent(w);
    }

protected:
    // Done on each show and not once in the constructor, because the PTZ page makes the same call
    // with its own box. The page that was shown last gets the device log.
    void showEvent(QShowEvent* event) override
    {
        demoShowDeviceLog(m_log);
        QWidget::showEvent(event);
    }

private:
    // The one place where the current window changes. It updates the highlight, m_current and the
    // bar together, so the three agree after every call.
    void makeCurrent(LiveWindow* wnd)
    {
        for (LiveWindow* w : m_windows)
            w->setCurrent(w == wnd);
        m_current = wnd;
        // The notification is a local and is valid only during the setNotify call, while its param
        // points at the channel's own window record, which lives on after it.
        QV::_NOTIFY_PARAM note;
        note.code = QV::NOTIFY_CURRENT_VIDEO_WND;
        note.param = &wnd->channel()->window;
        m_bar->setNotify(&note);
    }

    void openPad()
    {
        // There is no current window until makeCurrent has run once, which needs a PTZ channel at
        // start-up or a click.
        if (!m_current)
            return;
        auto* pad = new PtzMenu(this);
        // Each click makes a new pad, so a closed one must delete itself or they would pile up as
        // children of the page.
        pad->setAttribute(Qt::WA_DeleteOnClose);
        pad->setVideoWndInfo(&m_current->channel()->window);
        // Puts the pad's top left corner 115 pixels left of the window's centre and 113 above it.
        // In a 240 by 150 window the centre is (119, 74), so the corner is at (4, -39) relative to
        // that window.
        pad->move(m_current->mapToGlobal(m_current->rect().center() - QPoint(115, 113)));
        pad->show();
    }

    void log(const QString& line) { m_log->appendPlainText(line); }

    LeftBar* m_bar = nullptr;
    QList<LiveWindow*> m_windows;
    LiveWindow* m_current = nullptr;
    QPlainTextEdit* m_log = nullptr;
};

// This object is built during static initialisation, when a widget cannot be made yet. It
// therefore takes a function that builds the page when called, not a page.
DemoPageRegistration reg(15, QStringLiteral("Live"), [] { return new LivePage; });

} // namespace
