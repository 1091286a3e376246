// A fake video window with the client's overlays, the split-screen layout pickers and the small controls.
#include "demo/DemoPages.h"

#include "AutoHideToolBar.h"
#include "CamViewWidget.h"
#include "CheckBoxHeaderView.h"
#include "CircularAvatarButton.h"
#include "RecordLabel.h"
#include "SegmentedControl.h"
#include "VideoWndTip.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Stands in for decoded video: a dark gradient under the overlays.
class FakeVideo : public AutoHideSupportWidget {
public:
    FakeVideo() { setMinimumSize(520, 320); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(QStringLiteral("#1E2A3A")));
        g.setColorAt(1, QColor(QStringLiteral("#0C1118")));
        p.fillRect(rect(), g);
        p.setPen(QColor(255, 255, 255, 90));
        p.drawText(rect().adjusted(12, 8, -12, -8), Qt::AlignRight | Qt::AlignTop, QStringLiteral("Lobby camera 1"));
    }
};

QPushButton* barButton(const QString& text, QWidget* parent)
{
    auto* btn = new QPushButton(text, parent);
    btn->setStyleSheet(QStringLiteral("QPushButton{color:#FFFFFF;background:transparent;border:none;padding:0 8px;}"
                                      "QPushButton:hover{color:#648FFB;}"));
    return btn;
}

QWidget* videoWindow(QLabel* log)
{
    auto* box = new QGroupBox(QStringLiteral("Video window (move the mouse over it)"));
    auto* col = new QVBoxLayout(box);
    auto* video = new FakeVideo;
    col->addWidget(video, 1);

    auto* bar = new AutoHideToolBar(video);
    bar->setObjectName(QStringLiteral("videoToolBar"));
    bar->setToolBarMaxHeight(34);
    bar->setShow(true);
    bar->setStyleSheet(QStringLiteral("QFrame#videoToolBar{background:rgba(0,0,0,0.6);}"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 8, 0);
    for (const char* text : {"Snapshot", "Record", "Intercom", "Stream", "Close"})
        barRow->addWidget(barButton(QLatin1String(text), bar));
    barRow->addStretch();
    QObject::connect(bar, &AutoHideToolBar::toolBarIsHided, log, [log](bool hidden) {
        log->setText(hidden ? QStringLiteral("Tool bar: asked to hide") : QStringLiteral("Tool bar: shown"));
    });

    auto* record = new RecordLabel(video);
    // Places in design pixels, like the badges' own sizes.
    record->move(QvLogic::scaled(12), QvLogic::scaled(12));
    record->startRecord();
    record->show(); // at once, rather than after its first second
    auto* intercom = new IntercomLabel(video);
    intercom->move(QvLogic::scaled(104), QvLogic::scaled(12));
    intercom->startIntercom();
    intercom->show();

    auto* tip = new VideoWndTip(video);
    tip->setText(QStringLiteral("The channel is not playing. Start the live view to watch it."),
                 qvSkinMgr()->getPixmap(QStringLiteral("CommonUI"), QStringLiteral("user.png")),
                 QStringLiteral("Start live view"));
    tip->setFixedSize(320, 170);
    QObject::connect(tip, &VideoWndTip::startPlayClicked, log, [log, tip] {
        log->setText(QStringLiteral("Start tip: start play clicked"));
        tip->hide();
    });
    auto* centre = new QVBoxLayout(video);
    centre->addWidget(tip, 0, Qt::AlignCenter);

    auto* controls = new QHBoxLayout;
    col->addLayout(controls);
    auto* keep = new QCheckBox(QStringLiteral("Keep the tool bar shown"));
    keep->setChecked(true);
    QObject::connect(keep, &QCheckBox::toggled, bar, [bar](bool on) { bar->setShow(on); });
    controls->addWidget(keep);
    auto* pause = new QCheckBox(QStringLiteral("Pause recording"));
    QObject::connect(pause, &QCheckBox::toggled, record, [record](bool on) {
        if (on)
            record->pauseRecording();
        else
            record->resumeRecording();
    });
    controls->addWidget(pause);
    auto* restart = new QPushButton(QStringLiteral("Restart the badges"));
    QObject::connect(restart, &QPushButton::clicked, video, [record, intercom, tip] {
        record->endRecord();
        intercom->endIntercom();
        record->startRecord();
        intercom->startIntercom();
        tip->show();
    });
    controls->addWidget(restart);
    controls->addStretch();
    return box;
}

QString layoutText(ZT_VIEW_LAYOUT_TYPE layout) { return QStringLiteral("Layout chosen: %1").arg(int(layout)); }

QWidget* layoutPickers(QLabel* log)
{
    auto* box = new QGroupBox(QStringLiteral("Split-screen layouts"));
    auto* col = new QVBoxLayout(box);
    auto* row = new CamViewWidget;
    // The row names its pictures relative to the client's folder; the demo may run elsewhere.
    row->setStyleSheet(row->styleSheet().replace(QStringLiteral("./skin/"), qvSkinMgr()->skinRoot() + '/'));
    QObject::connect(row, &CamViewWidget::sig_ViewLayoutClicked, log,
                     [log](ZT_VIEW_LAYOUT_TYPE layout) { log->setText(layoutText(layout)); });
    col->addWidget(row);
    auto* more = new QPushButton(QStringLiteral("More layouts..."));
    auto* menu = new CamViewMenu(more);
    QObject::connect(menu, &CamViewMenu::sig_ViewLayoutClicked, log, [log, menu](ZT_VIEW_LAYOUT_TYPE layout) {
        log->setText(layoutText(layout));
        menu->close();
    });
    more->setMenu(menu);
    col->addWidget(more, 0, Qt::AlignRight);
    return box;
}

QWidget* smallControls(QLabel* log)
{
    auto* box = new QGroupBox(QStringLiteral("Small controls"));
    auto* col = new QVBoxLayout(box);

    auto* model = new QStandardItemModel(3, 3, box);
    model->setHorizontalHeaderLabels({QString(), QStringLiteral("Device"), QStringLiteral("Address")});
    const char* rows[][2]
        = {{"Lobby NVR", "192.168.1.20"}, {"Gate dome", "192.168.1.31"}, {"Car park", "192.168.1.32"}};
    for (int r = 0; r < 3; ++r) {
        auto* check = new QStandardItem;
        check->setCheckable(true);
        model->setItem(r, 0, check);
        model->setItem(r, 1, new QStandardItem(QLatin1String(rows[r][0])));
        model->setItem(r, 2, new QStandardItem(QLatin1String(rows[r][1])));
    }
    auto* table = new QTableView;
    auto* header = new CheckBoxHeaderView(Qt::Horizontal, true, table);
    table->setHorizontalHeader(header);
    table->setModel(model);
    header->setFixedHeight(32);
    header->resizeSection(0, 44);
    header->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setFixedHeight(32 + 3 * 30 + 4);
    QObject::connect(header, &CheckBoxHeaderView::checkBoxClicked, model, [model, log](bool checked) {
        for (int r = 0; r < model->rowCount(); ++r)
            model->item(r, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        log->setText(checked ? QStringLiteral("Header: all checked") : QStringLiteral("Header: none checked"));
    });
    col->addWidget(table);

    auto* line = new QHBoxLayout;
    col->addLayout(line);
    auto* avatar = new CircularAvatarButton;
    avatar->setAvatar(qvSkinMgr()->getPixmap(QStringLiteral("CommonUI"), QStringLiteral("user.png")));
    QObject::connect(avatar, &CircularAvatarButton::clicked, log,
                     [log] { log->setText(QStringLiteral("Avatar clicked")); });
    line->addWidget(avatar);
    auto* segments = new SegmentedControl(QStringLiteral("Live view"), QStringLiteral("Playback"));
    QObject::connect(segments, &SegmentedControl::indexChanged, log,
                     [log](int index) { log->setText(QStringLiteral("Switch reported: %1").arg(index)); });
    line->addWidget(segments);
    line->addStretch();
    return box;
}

} // namespace

QWidget* createVideoWindowOverlays(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* grid = new QHBoxLayout(page);
    auto* log = new QLabel(QStringLiteral("-"));
    log->setObjectName(QStringLiteral("overlayLog"));
    auto* left = new QVBoxLayout;
    left->addWidget(videoWindow(log), 1);
    left->addWidget(log);
    grid->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(layoutPickers(log));
    right->addWidget(smallControls(log));
    right->addStretch();
    grid->addLayout(right, 2);
    return page;
}
