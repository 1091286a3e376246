#include "trees/CardLooks.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int CardRadius = 12;
constexpr int PictureTop = 30;
constexpr int PictureHeight = 105;
const char* const CardColor = "#FFFFFF";
const char* const AccentColor = "#648FFB";
const char* const PictureBackground = "#D1D1D1";
const char* const DefaultPicture = "/client/default/LiveUI/card_default.png";

QFont cardFont(int pointSize)
{
    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPointSize(pointSize);
    return font;
}

// Moves a kept entry that matches to the front; drops the last beyond the bound.
template<typename List, typename Match>
bool touch(List& list, Match match)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (match(*it)) {
            list.splice(list.begin(), list, it);
            return true;
        }
    return false;
}

template<typename List>
void keepBound(List& list, int bound)
{
    while (int(list.size()) > bound)
        list.pop_back();
}
} // namespace

CardLooks::CardLooks(const QString& folder)
    : snapshots(folder)
    , noticeFont(cardFont(10))
    , idFont(cardFont(8))
{ }

QRect CardLooks::pictureArea(const QRect& card)
{
    return QRect(card.left() + 1, card.top() + PictureTop, card.width() - 1, PictureHeight);
}

QPixmap CardLooks::frame(const QSize& card, bool marked, qreal dpr)
{
    if (touch(m_frames,
              [&](const Frame& f) { return f.card == card && f.marked == marked && qFuzzyCompare(f.dpr, dpr); }))
        return m_frames.front().pixmap;
    QPixmap pm((card + QSize(2 * FrameMargin, 2 * FrameMargin)) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRect r(QPoint(FrameMargin, FrameMargin), card);
    QPainterPath path;
    path.addRoundedRect(r, CardRadius, CardRadius);
    p.fillPath(path, QColor(QLatin1String(CardColor)));
    p.strokePath(path, QPen(QColor(0, 0, 0, 40), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (marked)
        p.strokePath(path, QPen(QColor(QLatin1String(AccentColor)), 2));
    p.fillPath(SnapshotShape::pictureArea(pictureArea(r)), QColor(QLatin1String(PictureBackground)));
    p.end();
    // Both marks of a size count as one size.
    m_frames.push_front({card, marked, dpr, pm});
    keepBound(m_frames, 2 * KeptSizes);
    return pm;
}

QPixmap CardLooks::defaultPicture(const QSize& area)
{
    if (touch(m_defaults, [&](const Default& d) { return d.area == area; }))
        return m_defaults.front().pixmap;
    const QImage fitted = SnapshotLoader::fitted(skinPicture(DefaultPicture).toImage(), area);
    m_defaults.push_front({area, fitted.isNull() ? QPixmap() : QPixmap::fromImage(fitted)});
    keepBound(m_defaults, KeptSizes);
    return m_defaults.front().pixmap;
}

QPixmap CardLooks::skinPicture(const char* path)
{
    const QString key = QLatin1String(path);
    auto it = m_skin.find(key);
    if (it == m_skin.end())
        it = m_skin.insert(key, qvSkinMgr()->getCurPathPixmap(key, QSize(), -1, -1));
    return *it;
}

QPixmap CardLooks::button(bool hover)
{
    const QString file = hover ? QStringLiteral("devlist_setting_hover.png") : QStringLiteral("devlist_setting.png");
    auto it = m_skin.find(file);
    if (it == m_skin.end())
        it = m_skin.insert(file, qvSkinMgr()->getPixmap(QStringLiteral("LiveUI"), file, QSize(), -1, -1));
    return *it;
}
