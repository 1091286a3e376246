/*
 * Two small badges, one for recording and one for intercom, each showing a counted text beside its
 * own mark: a drawn dot or a picture. Each badge keeps the seconds and the text itself and lends
 * them to its ticker, whose timeout runs the badge's tick slot. Painting goes through one shared
 * function, to which each badge passes its colours, the text and a lambda for its mark. setUpBadge
 * has to run first in a constructor, because it creates the timer that the other methods use.
 */
#include "RecordLabel.h"
#include "controls/DesignPixels.h"
#include "controls/ElapsedTicker.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QPainter>

namespace {

constexpr int BadgeWidth = 84;
constexpr int BadgeHeight = 24;
// In design pixels, like the badge's size.
constexpr QRect DotRect(10, 9, 6, 6);
constexpr QRect PictureRect(2, 6, 16, 16);

// The badges hold their timer as a QTimer. The cast is unchecked and holds because setUpBadge puts
// an ElapsedTicker there; a plain QTimer in its place would be undefined behaviour here.
ElapsedTicker* ticker(QTimer* timer) { return static_cast<ElapsedTicker*>(timer); }

// Both badges start alike: fixed size, hidden, the skin's colours.
void setUpBadge(QWidget* badge, QTimer*& timer, QColor& background, QColor& border, QColor& text)
{
    QvLogic::setMyFixedSize(badge, BadgeWidth, BadgeHeight);
    badge->hide();
    // timer is a reference to the badge's own member, so the assignment lands there. The badge is
    // the ticker's parent and deletes it.
    timer = new ElapsedTicker(badge);
    background = QColor(qvSkinMgr()->themeColor());
    border = QColor(qvSkinMgr()->themeThirdColor());
    text = QColor(qvSkinMgr()->oneLevelTextColor());
}

} // namespace

RecordLabel::RecordLabel(QWidget* parent)
    : QWidget(parent)
{
    setUpBadge(this, m_timer, m_backgroundColor, m_borderColor, m_textColor);
    connect(m_timer, &QTimer::timeout, this, &RecordLabel::recording);
}

RecordLabel::~RecordLabel() = default;

void RecordLabel::startRecord() { ticker(m_timer)->startCount(m_seconds); }

void RecordLabel::endRecord()
{
    // The same stop as for a pause; the end differs in that it also hides the badge.
    ticker(m_timer)->stopCount();
    hide();
}

void RecordLabel::pauseRecording() { ticker(m_timer)->stopCount(); }
void RecordLabel::resumeRecording() { ticker(m_timer)->resumeCount(m_seconds); }
int RecordLabel::recordTime() { return m_seconds; }
void RecordLabel::recording() { ticker(m_timer)->tick(this, m_seconds, m_text); }

void RecordLabel::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    ElapsedTicker::paint(this, m_backgroundColor, m_borderColor, m_borderWidth, m_textColor, m_text, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        // Asked of the skin at each paint, while the background, border and text colours are read
        // once in the constructor.
        p.setBrush(QColor(qvSkinMgr()->recordLabel()));
        p.drawEllipse(DesignPixels::rect(DotRect));
    });
}

IntercomLabel::IntercomLabel(QWidget* parent)
    : QWidget(parent)
{
    setUpBadge(this, m_timer, m_backgroundColor, m_borderColor, m_textColor);
    // Loaded once here rather than at each paint.
    m_picture
        = qvSkinMgr()->getCurPathPixmap(QStringLiteral("/client/default/LiveUI/intercoming.png"), QSize(), -1, -1);
    connect(m_timer, &QTimer::timeout, this, &IntercomLabel::intercoming);
}

IntercomLabel::~IntercomLabel() = default;

void IntercomLabel::startIntercom() { ticker(m_timer)->startCount(m_seconds); }

void IntercomLabel::endIntercom()
{
    ticker(m_timer)->stopCount();
    hide();
}

void IntercomLabel::pauseIntercoming() { ticker(m_timer)->stopCount(); }
void IntercomLabel::resumeIntercoming() { ticker(m_timer)->resumeCount(m_seconds); }
int IntercomLabel::intercomTime() { return m_seconds; }
void IntercomLabel::intercoming() { ticker(m_timer)->tick(this, m_seconds, m_text); }

void IntercomLabel::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    ElapsedTicker::paint(this, m_backgroundColor, m_borderColor, m_borderWidth, m_textColor, m_text,
                         [this](QPainter& p) {
                             // Without a picture the badge still gets its background and text,
                             // just no mark.
                             if (!m_picture.isNull())
                                 p.drawPixmap(DesignPixels::rect(PictureRect), m_picture);
                         });
}
