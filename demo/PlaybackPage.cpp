// The playback page: the month calendar searching the site's channels, the calendar popup
// and the date-time picker, against the simulated devices.
#include "demo/DemoPages.h"
#include "demo/DemoSite.h"

#include "CalendarWidget.h"
#include "DateTimePickerLineEdit.h"
#include "TimeLine.h"

#include "logic/QvLogic.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns a search result into one line for the log. A null node becomes "?" and an empty list
// becomes "no channel", so a node named Yard followed by a null gives "Yard, ?".
QString channelNames(const std::vector<CTreeNodeInfo*>& nodes)
{
    QStringList names;
    for (CTreeNodeInfo* n : nodes)
        names << (n ? n->GetNodeName() : QStringLiteral("?"));
    return names.isEmpty() ? QStringLiteral("no channel") : names.join(QStringLiteral(", "));
}

// All the work is in the constructor: it builds the widgets and joins them with lambdas that hold
// plain pointers to them. No member is needed, since the page is the Qt parent and keeps the
// widgets alive as long as the connections.
class PlaybackPage : public QWidget {
public:
    PlaybackPage()
    {
        DemoSite& site = DemoSite::instance();
        // The calendar opens on the month the site calls today, not on the one from the machine's
        // clock, so it follows the simulated recordings.
        const QDate today = site.today();

        auto* log = new QPlainTextEdit(this);
        log->setReadOnly(true);
        log->setObjectName(QStringLiteral("playbackLog"));
        // Captures the log pointer by value. The lambdas below copy say and run long after the
        // constructor has returned, so a reference to a local would dangle.
        const auto say = [log](const QString& line) { log->appendPlainText(line); };

        // The playback time line of the first channel; a picked day moves it there.
        auto* timeLine = new TimeLine(this);
        timeLine->setObjectName(QStringLiteral("playbackTimeLine"));
        timeLine->setFixedHeight(70);
        timeLine->setBkColor(QColor(QStringLiteral("#F5F6F8")));
        timeLine->setTickMaskColor(QColor(QStringLiteral("#666666")));
        // With no first channel the time line just stays without data. Otherwise it gets pointers
        // into the channel itself, which must outlive the page.
        if (DemoChannel* ch = site.channel(0)) {
            timeLine->setTimeLineDataMgr(&ch->records);
            timeLine->setVidoWndInfo(&ch->window);
        }

        // The page's calendar with its channel list.
        auto* calendar = new CalendarWidget(this, today.year(), today.month());
        calendar->setObjectName(QStringLiteral("playbackCalendar"));
        QvLogic::setMyFixedSize(calendar, 300, 330);
        auto* search = new QPushButton(QStringLiteral("Search"));
        calendar->addWidgetBottom(search);
        connect(search, &QPushButton::clicked, calendar, &CalendarWidget::onSearchDev);
        connect(calendar, &CalendarWidget::sig_calendarSelectionAdded, this,
                [say, timeLine](std::vector<CTreeNodeInfo*> nodes, QDate date) {
                    // The two-argument form of arg fills both places in one pass, so a percent
                    // sign in a channel name is not taken for another placeholder.
                    say(QStringLiteral("Calendar: %1 for %2").arg(date.toString(Qt::ISODate), channelNames(nodes)));
                    // Noon in the middle puts the whole day in view on a 24 hour span, from 00:00
                    // to 24:00. Only the date is used here: the time line stays on the first
                    // channel whichever nodes were found.
                    timeLine->setMiddleDateTime(QDateTime(date, QTime(12, 0)));
                });

        auto* channels = new QGroupBox(QStringLiteral("Searched channels"), this);
        auto* channelList = new QVBoxLayout(channels);
        for (const auto& ch : site.channels()) {
            CTreeNodeInfo* node = ch->node.get();
            auto* box = new QCheckBox(node->GetNodeName(), channels);
            channelList->addWidget(box);
            // Connected before the box is checked below. That setChecked emits toggled, which is
            // how the calendar learns that the channel is part of the search; in the other order
            // the boxes would look ticked while the calendar had not been told.
            connect(box, &QCheckBox::toggled, calendar,
                    [calendar, node](bool on) { calendar->setDevSearch(node, on); });
            box->setChecked(true);
        }
        // Takes up the spare height, so the boxes stay together at the top of the group.
        channelList->addStretch();

        // The popup calendar of one channel.
        auto* popupBtn = new QPushButton(QStringLiteral("Calendar popup (Entrance)"), this);
        auto* menu = new CalendarMenu(this);
        connect(menu, &CalendarMenu::sig_calendarSelectionAdded, this,
                [say](std::vector<CTreeNodeInfo*> nodes, QDate date) {
                    say(QStringLiteral("Popup: %1 for %2").arg(date.toString(Qt::ISODate), channelNames(nodes)));
                });
        connect(popupBtn, &QPushButton::clicked, this, [menu, popupBtn, &site] {
            // The channel is looked up at each click, and null is passed if there is none. It is
            // set before setDevSearch, so that the search has its node, and the menu is shown only
            // after both.
            menu->setDevInfo(site.channel(0) ? site.channel(0)->node.get() : nullptr);
            menu->setDevSearch();
            // The point (0, height) is the button's lower left corner, so the popup opens right
            // under the button. It is worked out at each click because the main window may have
            // moved.
            menu->move(popupBtn->mapToGlobal(QPoint(0, popupBtn->height())));
            menu->show();
        });

        // The date-time picker.
        auto* picker = new DateTimePickerLineEdit(this, false);
        picker->setObjectName(QStringLiteral("playbackPicker"));
        picker->setRow(1);
        picker->setFixedWidth(220);
        connect(picker, &DateTimePickerLineEdit::sig_SetDateTime, this,
                [say](int row, QString time) { say(QStringLiteral("Picker row %1: %2").arg(row).arg(time)); });

        auto* right = new QVBoxLayout;
        right->addWidget(new QLabel(QStringLiteral("Start time"), this));
        right->addWidget(picker);
        right->addSpacing(12);
        right->addWidget(popupBtn);
        right->addSpacing(12);
        right->addWidget(new QLabel(QStringLiteral("Picked"), this));
        right->addWidget(log, 1);

        // This layout has no parent until the page layout takes it in below, and its widgets are
        // placed through it.
        auto* top = new QHBoxLayout;
        top->addWidget(calendar, 0, Qt::AlignTop);
        top->addWidget(channels, 0);
        top->addLayout(right, 1);
        auto* page = new QVBoxLayout(this);
        page->addLayout(top, 1);
        page->addWidget(new QLabel(QStringLiteral("Time line: Entrance"), this));
        // Sits under everything else at its fixed height of 70, while the upper part has the
        // stretch and takes the rest.
        page->addWidget(timeLine);
    }
};

// Only the function is stored at static initialisation. The page is built when it is called, by
// which time the application object a widget needs can exist.
DemoPageRegistration reg(30, QStringLiteral("Playback"), [] { return new PlaybackPage; });

} // namespace
