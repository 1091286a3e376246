#include "CheckBoxHeaderView.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int TextPixelSize = 16;
constexpr int FallbackBoxSide = 16;
const QSize IndicatorSize(9, 5);
const QPoint IndicatorOffset(5, 2);

QString folder() { return QStringLiteral("Management"); }

} // namespace

CheckBoxHeaderView::CheckBoxHeaderView(Qt::Orientation orientation, bool checkable, QWidget* parent)
    : QHeaderView(orientation, parent)
    , m_checkable(checkable)
    , m_checkedPixmap(qvSkinMgr()->getPixmap(folder(), QStringLiteral("checkbox-checked.png"), QSize()))
    , m_uncheckedPixmap(qvSkinMgr()->getPixmap(folder(), QStringLiteral("checkbox.png"), QSize()))
{ }

CheckBoxHeaderView::~CheckBoxHeaderView() = default;

void CheckBoxHeaderView::setChecked(bool checked)
{
    if (!m_checkable || checked == m_checked)
        return;
    m_checked = checked;
    // Repaints in place: hiding and showing the section would emit sectionResized and
    // disturb column widths a client has saved.
    updateSection(0);
}

bool CheckBoxHeaderView::isChecked() { return m_checked; }

void CheckBoxHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (m_checkable && logicalIndexAt(event->position().toPoint()) == 0) {
        m_checked = !m_checked;
        Q_EMIT checkBoxClicked(m_checked);
        updateSection(0);
    }
    QHeaderView::mousePressEvent(event);
}

void CheckBoxHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->drawPixmap(rect, qvSkinMgr()->getPixmap(folder(), QStringLiteral("tableview-row-bk.png"), QSize()));

    const QString text
        = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    QFont font(qvSkinMgr()->fontFamily());
    font.setPixelSize(TextPixelSize);
    painter->setFont(font);
    painter->setPen(QColor(255, 255, 255, 255));
    painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                      QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));

    if (m_checkable && logicalIndex == 0) {
        const int w = m_checkedPixmap.width() > 0 ? m_checkedPixmap.width() : FallbackBoxSide;
        const int h = m_checkedPixmap.height() > 0 ? m_checkedPixmap.height() : FallbackBoxSide;
        const QRect box(rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - h) / 2, w, h);
        painter->drawPixmap(box, m_checked ? m_checkedPixmap : m_uncheckedPixmap);
    }

    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex && logicalIndex != 0) {
        const QString file = sortIndicatorOrder() == Qt::DescendingOrder ? QStringLiteral("indicator-down.png")
                                                                         : QStringLiteral("indicator-up.png");
        painter->drawPixmap(QRect(rect.topLeft() + IndicatorOffset, IndicatorSize),
                            qvSkinMgr()->getPixmap(folder(), file, QSize()));
    }
    painter->restore();
}
