/*
 * Shows a small frameless tip with a preview of a picture file and a button that opens its folder.
 * The close button, the folder button and a single-shot timer all lead to endTip(), which does its
 * work once: it removes the file if the dialog was built to do so, then accepts the dialog. The
 * mouse handlers let the user drag the window, which has no title bar of its own.
 */
#include "Notifications.h"

#include "controls/NotificationPlacement.h"
#include "controls/OpenFolder.h"
#include "controls/QvLogging.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Milliseconds until the tip ends by itself; dragging the window does not restart the time.
constexpr int kLifeMs = 3000;
// The largest preview. The ratio is kept, so a 1920 x 1080 picture becomes 197 x 111.
constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 111;
} // namespace

ImageTipDialog::ImageTipDialog(const QString& text, const QString& path, bool removeOnClose, QWidget* parent)
    : QDialog(parent)
    , m_path(path)
    , m_removeOnClose(removeOnClose)
{
    const SkinMgr* skin = qvSkinMgr();
    QvLogic::setMyFixedSize(this, 220, 202);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    // A sheet without a selector also reaches the child widgets, which is why the buttons set a
    // background of their own.
    setStyleSheet(QStringLiteral("background-color: %1;").arg(skin->themeThirdColor()));

    m_textLabel = new QLabel(text, this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setStyleSheet(QStringLiteral("color: %1;").arg(skin->oneLevelTextColor()));

    m_closeBtn = new QPushButton(this);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    QvLogic::setMyFixedSize(m_closeBtn, 20, 20);
    m_closeBtn->setFlat(true);
    m_closeBtn->setStyleSheet(
        QStringLiteral("QPushButton {background: transparent;border: none;icon: url(")
        + skin->patchSkinPaths(QStringLiteral("./skin/client/default/MainFrameUI/close.png"))
        + QStringLiteral(");icon-size: 24px 24px;}QPushButton:hover {background: #F75D5D;border-radius: 4px;icon: url(")
        + skin->patchSkinPaths(QStringLiteral("./skin/client/default/MainFrameUI/close_hover.png"))
        + QStringLiteral(");icon-size: 24px 24px;}"));
    connect(m_closeBtn, &QPushButton::clicked, this, &ImageTipDialog::endTip);

    auto* titleBar = new QWidget(this);
    QvLogic::setMyFixedHeight(titleBar, 28);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(QvLogic::scaled(10), 0, QvLogic::scaled(6), 0);
    titleLayout->addWidget(m_textLabel);
    titleLayout->addWidget(m_closeBtn);

    // An unreadable file leaves a null pixmap; the tip still opens, with an empty preview and a
    // working folder button.
    QPixmap picture(m_path);
    if (picture.isNull())
        qCWarning(lcControls) << "Image could not be loaded.";
    else
        picture = picture.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
    m_previewLabel = new QLabel(this);
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));
    m_previewLabel->setPixmap(picture);
    m_previewLabel->setScaledContents(true);

    m_openBtn = new QPushButton(tr("Open the photo album"), this);
    m_openBtn->setObjectName(QStringLiteral("openAlbumBtn"));
    QvLogic::setMyFixedSize(m_openBtn, 200, 32);
    m_openBtn->setStyleSheet(QStringLiteral("QPushButton{background: #648FFB; border-radius: 6px;color: #FEFFFE;}"));
    connect(m_openBtn, &QPushButton::clicked, this, &ImageTipDialog::openPath);

    auto* layout = new QVBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 10, 0, 11, 10);
    layout->addWidget(titleBar);
    layout->addWidget(m_previewLabel, 0, Qt::AlignCenter);
    layout->addWidget(m_openBtn, 0, Qt::AlignCenter);

    // As a child of the dialog the timer is destroyed with it, so it cannot fire into a deleted
    // tip.
    auto* endTimer = new QTimer(this);
    endTimer->setObjectName(QStringLiteral("endTimer"));
    endTimer->setSingleShot(true);
    connect(endTimer, &QTimer::timeout, this, &ImageTipDialog::endTip);
    endTimer->start(kLifeMs);
}

// Cuts text to width pixels as measured in font and ends it with an ellipsis; text that fits comes
// back unchanged.
QString ImageTipDialog::elideText(const QString& text, const QFont& font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

void ImageTipDialog::endTip()
{
    // Once only: a picture saved later at the same path must survive a late timer.
    if (m_ended)
        return;
    // Set before the rest, so a call that comes back here while accept() runs returns at once.
    m_ended = true;
    if (m_removeOnClose)
        QFile::remove(m_path);
    // Hides the dialog and ends a running exec(). Nothing in this class deletes the object, so
    // that stays with its creator.
    accept();
}

void ImageTipDialog::openPath()
{
    // The result is not looked at: the tip ends even if no file manager started.
    QvOpenFolder::open(QvNotification::folderOf(m_path));
    endTip();
}

void ImageTipDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The grab point relative to the window's corner, taken in global coordinates: a press at
        // (500, 400) on a window at (450, 380) stores (50, 20).
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
    }
}

void ImageTipDialog::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no button of its own, so the held buttons are tested. With the offset
    // (50, 20), a cursor at (510, 405) puts the window at (460, 385).
    if (event->buttons() & Qt::LeftButton) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
    }
}

void ImageTipDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(QStringLiteral("#E5E5E5")), 2.0, Qt::SolidLine));
    painter.setBrush(QColor(QStringLiteral("#FFFFFF")));
    painter.drawRoundedRect(QRectF(rect()), 6.0, 6.0);
}
