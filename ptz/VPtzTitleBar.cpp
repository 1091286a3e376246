/*
 * Builds a fixed-height strip in the skin's colour from a label and a picture button. A click on
 * the button only emits close(); what closes is up to the receiver of that signal.
 */
#include "ptz/VPtzTitleBar.h"

#include "ptz/VPtzWidgets.h"

#include "UiUtility.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// The title argument is not shown: the strip always reads "PTZ control".
VPtzTitleBar::VPtzTitleBar(const QString&, QWidget*& parent)
    : QWidget(parent)
{
    SkinMgr* skin = qvSkinMgr();
    setStyleSheet(QStringLiteral("background-color: %1;").arg(skin->ptzBarColor()));
    QvLogic::setMyFixedHeight(this, 50);
    QHBoxLayout* layout = createHBoxLayout();
    layout->setContentsMargins(16, 1, 18, 1);
    setLayout(layout);

    auto* label = new QLabel(QStringLiteral("PTZ control"), this);
    label->setObjectName(QStringLiteral("ptzTitle"));
    layout->addWidget(label);

    auto* closeBtn = new QPushButton(this);
    closeBtn->setObjectName(QStringLiteral("ptzClose"));
    const QPixmap picture = skin->getPixmap(QStringLiteral("PlayView"), QStringLiteral("close.png"), QSize(), -1, -1);
    closeBtn->setIcon(QIcon(picture));
    closeBtn->setIconSize(picture.size());
    // Icon and button both take the picture's own size, so the clickable area is exactly the
    // picture.
    closeBtn->setFixedSize(picture.size());
    closeBtn->setStyleSheet(QStringLiteral("background: transparent;"));
    layout->addWidget(closeBtn);
    connect(closeBtn, SIGNAL(clicked()), this, SIGNAL(close()));
}

// A QWidget subclass does not paint its style-sheet background by itself; the colour set in the
// constructor relies on this call.
void VPtzTitleBar::paintEvent(QPaintEvent*) { StylePainter::PaintEvent(this); }
