#include "QvVideoTreeView.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// Loaded from the client's folder directly, as the client ships it beside the skin.
const char* const EmptyPicture = "./skin/client/default/CommonUI/camera-empty.png";
constexpr int PictureGap = 20;
} // namespace

TreeTableView::TreeTableView(QWidget*)
    : QListView(nullptr)
{ }

TreeTableView::~TreeTableView() = default;

bool TreeTableView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::Paint || !model() || model()->rowCount(rootIndex()) != 0)
        return QListView::viewportEvent(event);
    QPainter painter(viewport());
    const QRect r = viewport()->rect();
    const QString text = tr("No Content");
    const QFontMetrics fm = painter.fontMetrics();
    const int w = fm.horizontalAdvance(text);
    const int h = fm.height();
    painter.drawText(QPoint(r.x() + (r.width() - w) / 2, r.y() + (r.height() - h) / 2), text);
    const QPixmap picture(QString::fromLatin1(EmptyPicture));
    if (!picture.isNull())
        painter.drawPixmap(r.x() + (r.width() - picture.width()) / 2,
                           r.y() + (r.height() - h) / 2 - picture.height() - PictureGap, picture);
    return true;
}
