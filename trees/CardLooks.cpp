/*
 * Renders the visuals that all cards share and keeps the results, so a repaint is mostly a pixmap
 * copy. Outlines and default pictures sit in two lists ordered by last use: a lookup moves its hit
 * to the front, a miss renders, pushes to the front and trims the tail. Sizes above the pixel
 * bound skip the lists and are painted directly. Skin pictures go into a hash that is never
 * trimmed here.
 */
#include "trees/CardLooks.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int CardRadius = 12;
constexpr int PictureTop = 30;
constexpr int PictureHeight = 105;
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
            // Splicing relinks the node without copying its pixmap. Callers rely on the hit being
            // at the front afterwards and read it with front().
            list.splice(list.begin(), list, it);
            return true;
        }
    return false;
}

template<typename List>
void keepBound(List& list, int bound)
{
    // New entries are pushed to the front before this runs, so with a bound of at least one the
    // entry just made survives.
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
    // For a card 135 high with its top at 0, the area covers rows 30 to 134, ending on the card's
    // last row. The leftmost column stays outside it.
    return QRect(card.left() + 1, card.top() + PictureTop, card.width() - 1, PictureHeight);
}

bool CardLooks::kept(const QSize& size, qreal dpr)
{
    // Each side is cut to whole device pixels and widened to 64 bits before multiplying, so huge
    // rectangles don't overflow int. A 300 x 139 size at ratio 1.5 counts as 450 * 208 = 93600.
    return qint64(size.width() * dpr) * qint64(size.height() * dpr) <= SnapshotLoader::MaxAreaPixels;
}

void CardLooks::paintFrame(QPainter* p, const QRect& card, bool marked)
{
    p->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.addRoundedRect(card, CardRadius, CardRadius);
    p->fillPath(path, QColor(QLatin1String(CardColor)));
    p->strokePath(path, QPen(QColor(0, 0, 0, 40), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (marked)
        p->strokePath(path, QPen(QColor(QLatin1String(AccentColor)), 2));
    // Filled last, so the grey covers the part of the strokes that reaches into the picture shape.
    p->fillPath(SnapshotShape::pictureArea(pictureArea(card)), QColor(QLatin1String(PictureBackground)));
}

QPixmap CardLooks::frame(const QSize& card, bool marked, qreal dpr)
{
    if (touch(m_frames,
              [&](const Frame& f) { return f.card == card && f.marked == marked && qFuzzyCompare(f.dpr, dpr); }))
        return m_frames.front().pixmap;
    // Allocated in device pixels: a 300 x 135 card at ratio 2 becomes 304 x 139, then 608 x 278.
    // Setting the ratio afterwards lets paintFrame keep working in logical coordinates.
    QPixmap pm((card + QSize(2 * FrameMargin, 2 * FrameMargin)) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintFrame(&p, QRect(QPoint(FrameMargin, FrameMargin), card), marked);
    // End painting before the pixmap is copied into the list; one with an active painter can't
    // simply be shared.
    p.end();
    // Both marks of a size count as one size.
    m_frames.push_front({card, marked, dpr, pm});
    keepBound(m_frames, 2 * KeptSizes);
    return pm;
}

void CardLooks::drawFrame(QPainter* painter, const QRect& card, bool marked, qreal dpr)
{
    const QSize outer = card.size() + QSize(2 * FrameMargin, 2 * FrameMargin);
    // The margin counts towards the bound, because the kept pixmap includes it.
    if (!kept(outer, dpr)) {
        // paintFrame changes the antialiasing hint, which must not leak into the caller's painter.
        painter->save();
        paintFrame(painter, card, marked);
        painter->restore();
        return;
    }
    painter->drawPixmap(card.topLeft() - QPoint(FrameMargin, FrameMargin), frame(card.size(), marked, dpr));
}

QPixmap CardLooks::defaultPicture(const QSize& area)
{
    if (touch(m_defaults, [&](const Default& d) { return d.area == area; }))
        return m_defaults.front().pixmap;
    // A failed fit is kept as a null pixmap, so the same size isn't tried again while its entry
    // lasts.
    const QImage fitted = SnapshotLoader::fitted(skinPicture(DefaultPicture).toImage(), area);
    m_defaults.push_front({area, fitted.isNull() ? QPixmap() : QPixmap::fromImage(fitted)});
    keepBound(m_defaults, KeptSizes);
    return m_defaults.front().pixmap;
}

void CardLooks::drawDefault(QPainter* painter, const QRect& area)
{
    painter->save();
    if (kept(area.size(), 1.0)) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawPixmap(area, defaultPicture(area.size()));
    } else {
        // Drawn through the painter's clip, which bounds the work by what is on its device.
        const QPixmap picture = skinPicture(DefaultPicture);
        if (!picture.isNull()) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            // Intersecting keeps the clip already set on the painter; replacing it would allow
            // drawing outside that region.
            painter->setClipPath(SnapshotShape::pictureArea(area), Qt::IntersectClip);
            // Scaled to cover the area, with the excess clipped: a 400 x 300 picture over 300 x
            // 105 becomes 300 x 225, losing about 60 rows at both top and bottom.
            const QSize cover = picture.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
            QRect target(QPoint(0, 0), cover);
            target.moveCenter(area.center());
            painter->drawPixmap(target, picture);
        }
    }
    painter->restore();
}

QPixmap CardLooks::skinPicture(const char* path)
{
    const QString key = QLatin1String(path);
    auto it = m_skin.find(key);
    // Whatever the skin manager returns is stored, even a null pixmap, so each path is asked for
    // once per CardLooks.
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
