#pragma once
// What every card of the card delegate draws alike: the outline with its grey picture area,
// the default picture and the skin's pictures, each made once per size and drawn in one
// call, and the snapshots. Only a few sizes are kept: a dragged splitter makes a new one at
// every step, and the least recently drawn goes.
#include "trees/SnapshotLoader.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <list>

class QPainter;

class CardLooks {
public:
    // Sizes kept of each of the outline (per mark and pixel ratio) and the default picture.
    static constexpr int KeptSizes = 4;
    // Room around the card in its outline picture for the antialiased edge.
    static constexpr int FrameMargin = 2;
    // The card's own colour: its outline's fill and the texts drawn over the picture.
    static constexpr const char* CardColor = "#FFFFFF";

    explicit CardLooks(const QString& folder);

    // The picture area of a card: below the name, over the card's whole width.
    static QRect pictureArea(const QRect& card);

    // The outline of a card of this size, FrameMargin larger on every side.
    QPixmap frame(const QSize& card, bool marked, qreal dpr);
    // The skin's default picture made for a picture area of this size.
    QPixmap defaultPicture(const QSize& area);
    // Draw the outline and the default picture: from the kept pictures, or for a card larger
    // than any kept picture (SnapshotLoader::MaxAreaPixels) straight through the painter.
    void drawFrame(QPainter* painter, const QRect& card, bool marked, qreal dpr);
    void drawDefault(QPainter* painter, const QRect& area);
    QPixmap skinPicture(const char* path);
    QPixmap button(bool hover);

    int framesKept() const { return int(m_frames.size()); }
    int defaultsKept() const { return int(m_defaults.size()); }

    SnapshotLoader snapshots;
    const QFont noticeFont;
    const QFont idFont;

private:
    static bool kept(const QSize& size, qreal dpr);
    static void paintFrame(QPainter* painter, const QRect& card, bool marked);

    struct Frame {
        QSize card;
        bool marked;
        qreal dpr;
        QPixmap pixmap;
    };
    struct Default {
        QSize area;
        QPixmap pixmap;
    };
    // Most recently drawn first.
    std::list<Frame> m_frames;
    std::list<Default> m_defaults;
    // By skin path, or by file name for the "LiveUI" buttons: a fixed handful.
    QHash<QString, QPixmap> m_skin;
};
