// The three time lines over the sample site's recordings. The page plays the client's
// playback view: it owns the time lines and follows their seek notifications.
#include "demo/DemoPages.h"
#include "demo/DemoSite.h"

#include "MemBufferTimeLine.h"
#include "SimpleTimeLine.h"
#include "TimeLine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Ties three time lines together. A new span, from a button or from one of the lines, goes through
// zoomTo to all of them, and a seek arrives in setNotify and moves them all to the same time. The
// second base is what lets the page receive those notifications.
class TimelinePage : public QWidget, public IClientUiElement {
public:
    TimelinePage()
    {
        DemoSite& site = DemoSite::instance();
        auto* layout = new QVBoxLayout(this);

        auto* controls = new QHBoxLayout;
        controls->addWidget(new QLabel(QStringLiteral("Span:"), this));
        m_zoom = new QButtonGroup(this);
        // One position serves as list index, button id and the number given to updateTimeRange, so
        // 0 is "5 min" and 6 is "24 h". The list needs an entry for each index below ZoomCount.
        const char* spans[] = {"5 min", "30 min", "1 h", "2 h", "6 h", "12 h", "24 h"};
        for (int i = 0; i < TimeLine::ZoomCount; ++i) {
            auto* btn = new QPushButton(QString::fromLatin1(spans[i]), this);
            btn->setCheckable(true);
            btn->setObjectName(QStringLiteral("zoom%1").arg(i));
            m_zoom->addButton(btn, i);
            controls->addWidget(btn);
        }
        // Checks the widest span. This does not emit idClicked, so no time line is told about it
        // here.
        m_zoom->button(TimeLine::ZoomCount - 1)->setChecked(true);
        auto* select = new QCheckBox(QStringLiteral("Select mode"), this);
        select->setObjectName(QStringLiteral("selectMode"));
        controls->addSpacing(20);
        controls->addWidget(select);
        controls->addStretch();
        layout->addLayout(controls);

        m_status = new QLabel(QStringLiteral("Drag a ruler and release it: the seek shows here."), this);
        m_status->setObjectName(QStringLiteral("status"));
        layout->addWidget(m_status);

        // The page needs three channels: all three pointers are used below without a check.
        DemoChannel* first = site.channel(0);
        DemoChannel* second = site.channel(1);
        DemoChannel* third = site.channel(2);

        m_lines[0] = new TimeLine(this);
        m_lines[0]->setTimeLineDataMgr(&first->records);
        m_lines[0]->setVidoWndInfo(&first->window);
        m_lines[1] = new MemBufferTimeLine(this);
        m_lines[1]->setTimeLineDataMgr(&second->records);
        m_lines[1]->setVidoWndInfo(&second->window);
        // Held under its own type as well, for the setChannelGUID call below.
        auto* simple = new SimpleTimeLine(this);
        m_lines[2] = simple;
        // The strip shows one channel from the data of all channels.
        simple->setTimeLineDataMgr(&site.allRecords());
        simple->setChannelGUID(third->info.channelId);
        // The strip is given no video window, so its starting time is set by hand from the
        // channel's play time, in seconds since the epoch.
        simple->setMiddleDateTime(QDateTime::fromSecsSinceEpoch(third->window.playTime));

        const QString titles[] = {
            QStringLiteral("TimeLine: %1").arg(QString::fromUtf8(first->info.channelText)),
            QStringLiteral("MemBufferTimeLine: %1").arg(QString::fromUtf8(second->info.channelText)),
            QStringLiteral("SimpleTimeLine: %1, from the data of all channels")
                .arg(QString::fromUtf8(third->info.channelText)),
        };
        const char* names[] = {"timeLine", "memBufferTimeLine", "simpleTimeLine"};
        // The gradient runs over the top 30 pixels. The lines are at least 50 high, and below 30
        // the last colour simply continues.
        QLinearGradient middle(0, 0, 0, 30);
        middle.setColorAt(0, QColor(QStringLiteral("#648FFB")));
        middle.setColorAt(1, QColor(QStringLiteral("#4A74E0")));
        for (int i = 0; i < 3; ++i) {
            TimeLine* line = m_lines[i];
            line->setObjectName(QString::fromLatin1(names[i]));
            line->setBkColor(QColor(QStringLiteral("#F5F6F8")));
            line->setTickMaskColor(QColor(QStringLiteral("#666666")));
            line->setDataGrooveBkColor(QColor(QStringLiteral("#DDDDDD")));
            line->setMiddleLineGradient(middle);
            line->setMinimumHeight(i == 2 ? 50 : 70);
            // The page has two base classes, and the cast names the one to hand over.
            line->init(QV::TAB_PLAYBACK, QV::STATE_NORMAL, static_cast<QWidget*>(this));
            layout->addSpacing(8);
            layout->addWidget(new QLabel(titles[i], this));
            layout->addWidget(line);
            // A span changed on one line is passed to the other two and to the buttons.
            connect(line, &TimeLine::onTimeRangeChange, this, &TimelinePage::zoomTo);
        }
        layout->addStretch();

        // idClicked is sent for clicks only and not for setChecked, so the setChecked in zoomTo
        // does not call zoomTo again.
        connect(m_zoom, &QButtonGroup::idClicked, this, &TimelinePage::zoomTo);
        connect(select, &QCheckBox::toggled, this, [this](bool on) {
            for (TimeLine* line : m_lines)
                line->setSelectMode(on);
        });
    }

    // Like the client: play from the seek time once the drag is over.
    void setNotify(const QV::_NOTIFY_PARAM* param) override
    {
        // The code must be checked before the cast, since param is read as a _SEEK_PARAM only for
        // this notification.
        if (param->code == QV::NOTIFY_SEEK) {
            // Copied out at once, because the move below runs after this call has returned and the
            // caller's data may be gone by then.
            const QDateTime t = static_cast<const QV::_SEEK_PARAM*>(param->param)->dateTime;
            m_status->setText(QStringLiteral("Seek to %1").arg(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
            // A zero delay waits until control is back in the event loop, so the line that sent
            // the seek can finish its own handling before it is moved. Passing this as context
            // drops the call if the page is deleted first.
            QTimer::singleShot(0, this, [this, t] {
                for (TimeLine* line : m_lines)
                    line->setMiddleDateTime(t);
            });
        } else if (param->code == QV::NOTIFY_NO_RECORD) {
            m_status->setText(QStringLiteral("No recording to play"));
        }
    }

private:
    void zoomTo(int index)
    {
        // An index without a button leaves the checked one as it is, but the lines are still given
        // that index. In the exclusive group, checking one button clears the previous one.
        if (QAbstractButton* btn = m_zoom->button(index))
            btn->setChecked(true);
        for (TimeLine* line : m_lines)
            line->updateTimeRange(index);
    }

    QButtonGroup* m_zoom = nullptr;
    QLabel* m_status = nullptr;
    // Plain pointers to widgets owned by the page, all set in the constructor. The last is the
    // SimpleTimeLine, used here through its base class.
    TimeLine* m_lines[3] = {};
};

// Registers a function and not a page, since a widget cannot be built during static
// initialisation.
DemoPageRegistration reg(20, QStringLiteral("Time line"), [] { return new TimelinePage; });

} // namespace
